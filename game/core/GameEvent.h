/*
 * Fixed name strings that GameManager's event methods hand to AnalyticsEvent, paired there with a
 * level value; the deleted constructor keeps the class a pure holder of constants.
 */
#pragma once
// Names of the analytics events.

class GameEvent {
public:
    GameEvent() = delete;
    static constexpr const char* GameStart = "qv_game_start";
    static constexpr const char* GameNext = "qv_game_next";
    static constexpr const char* GameRetry = "qv_game_retry";
    static constexpr const char* GameReward = "qv_game_reward";
    static constexpr const char* GameInterstitial = "qv_game_interstitial";
    static constexpr const char* GameSkip = "qv_game_skip";
    static constexpr const char* GameRevive = "qv_game_revive";
};
