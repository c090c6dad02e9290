#pragma once
// A screen played by pressing one of its controls: the first of a list, in order, that can be pressed.
// The loading screen's tap area, the revive offer's " Revive", the rate prompt's "No,Thanks", the unlock
// panel's claim or continue, the settings panel's close controls.
#include <string>
#include <vector>

#include "game/bot/BotPress.h"
#include "game/bot/BotStep.h"

class PressStep : public BotStep {
public:
    /// `controls`: paths under "Canvas", the preferred first.
    explicit PressStep(std::vector<std::string> controls) : controls_(std::move(controls)) {}

    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override { press_.Forget(); }
    void SceneLoaded() override { press_.Forget(); }

private:
    std::vector<std::string> controls_;
    BotPress press_;
};
