#pragma once
// What the bot sees on the screen, told apart by the elements shown (never by the game's own state): each
// screen has its step, a BotStep installed in the Bot.
enum class BotScreen {
    Loading,    ///< no interface yet, or nothing to act on (a scene loading, the level waiting for its drag hint)
    Title,      ///< the loading screen's "TAP TO PLAY"
    Ready,      ///< the drag hint shows: a tap starts the level (the shop and settings buttons are at hand)
    Play,       ///< the waves: steer the shield
    Throw,      ///< the throw guide has shown in this scene: aim and throw, then watch the flight and the run
    Revive,     ///< the revive offer
    Result,     ///< the result panel (victory or failure)
    Rate,       ///< the rate prompt over the victory
    Unlock,     ///< the unlock panel after a victory
    LuckyDraw,  ///< the lucky-draw wheel
    Shop,       ///< the shop panel
    Settings,   ///< the settings panel
};

inline constexpr int kBotScreenCount = 12;

/// The screen's name in log lines ("throw", "revive").
inline const char* BotScreenName(BotScreen s) {
    static constexpr const char* kNames[kBotScreenCount] = {"loading", "title",      "ready",  "play",
                                                            "throw",   "revive",     "result", "rate",
                                                            "unlock",  "lucky draw", "shop",   "settings"};
    return kNames[static_cast<int>(s)];
}
