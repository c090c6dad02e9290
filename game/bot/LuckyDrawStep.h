#pragma once
// The lucky-draw wheel: the free spin ("SPIN"), each prize taken ("GOT"), and each further spin behind the
// advertisement button either taken or declined ("No,Thanks" ends the visit), as the bot's own draw says:
// kSpinAgain of the offers are taken.
#include "game/bot/BotPress.h"
#include "game/bot/BotStep.h"

class LuckyDrawStep : public BotStep {
public:
    static constexpr float kSpinAgain = 0.7f;

    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override { Forget(); }
    void SceneLoaded() override { Forget(); }

private:
    void Forget();

    BotPress press_;
    bool decided_ = false;    // about the offer in view
    bool spinAgain_ = false;  // what was decided
};
