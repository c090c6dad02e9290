#pragma once
// Scene names. "StartScene" is the first scene of the program (start-up); it moves on to "LoadingScene" (with
// a window) or straight to "PlayScene".

class Scenes {
public:
    Scenes() = delete;
    static constexpr const char* START_SCENE = "StartScene";
    static constexpr const char* PLAY_SCENE = "PlayScene";
    static constexpr const char* LOADING_SCENE = "LoadingScene";
    static constexpr const char* SHOP_SCENE = "ShopScene";
};
