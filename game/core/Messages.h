#pragma once
// Fixed toast texts shown by the shop and item screens.

class Messages {
public:
    Messages() = delete;
    static constexpr const char* NO_ADS = "无法获取广告，稍后再试 :(";
    static constexpr const char* NO_MONEY = "金币不足 :(";
    static constexpr const char* NO_KEYS = "钥匙不足 :(";
    static constexpr const char* GOT_EVERYTHING = "您已获取所有东西了 ;)";
    static constexpr const char* UNLOCK_FIRST = "需要先解锁";
    static constexpr const char* LUCKY_DRAW_FIRST_CN = "从幸运宝箱中获取";
    static constexpr const char* LUCKY_DRAW_FIRST_EN = "From the lucky box";
};
