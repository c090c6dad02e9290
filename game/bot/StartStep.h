#pragma once
// The Ready screen (the drag hint shows): a tap on the open view starts the level. It taps again after a
// second if the level has not started. Before that, now and then, an errand from the same screen: on every
// kShopEvery-th level start a visit to the shop, on every kSettingsEvery-th one to the settings panel
// (their own steps play them; the bot comes back here after).
#include "game/bot/BotPress.h"
#include "game/bot/BotStep.h"

class StartStep : public BotStep {
public:
    static constexpr int kShopEvery = 3;
    static constexpr int kSettingsEvery = 7;

    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override;
    void SceneLoaded() override { fresh_ = true; }

private:
    bool RunErrand(BotContext& bot);

    BotPress press_;
    float sinceTap_ = -1.f;         // seconds since the last tap; < 0: none yet on this screen
    bool fresh_ = true;             // no Ready screen yet in this scene
    int starts_ = 0;                // scenes in which the Ready screen showed
    const char* errand_ = nullptr;  // the button that opens this scene's errand, until it is pressed
    float errandFor_ = 0.f;
};
