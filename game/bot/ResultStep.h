#pragma once
// The result panel: "CONTINUE" after a victory. After a defeat the level is played again ("AGAIN") up to
// kRetries times in a row, then left with "SKIP" (counted in the run's stats).
#include "game/bot/BotPress.h"
#include "game/bot/BotStep.h"

class ResultStep : public BotStep {
public:
    static constexpr int kRetries = 2;

    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override { press_.Forget(); }
    void SceneLoaded() override;

private:
    BotPress press_;
    int defeats_ = 0;             // of the level being played, in a row
    bool defeatCounted_ = false;  // this scene's defeat
    bool skipped_ = false;        // this scene's skip
};
