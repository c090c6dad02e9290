#pragma once
// Scene names. "LoadingScene" is named here and loaded by no code.

class Scenes {
public:
    Scenes() = delete;
    static constexpr const char* PLAY_SCENE = "PlayScene";
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    static constexpr const char* SHOP_SCENE = "ShopScene";
};
