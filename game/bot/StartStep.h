#pragma once
// The Ready screen (the drag hint shows): a tap on the open view starts the level. It taps again after a
// second if the level has not started.
#include "game/bot/BotStep.h"

class StartStep : public BotStep {
public:
    bool Act(BotContext& bot) override;
    void Leave(BotContext&) override { sinceTap_ = -1.f; }

private:
    float sinceTap_ = -1.f;  // seconds since the last tap; < 0: none yet on this screen
};
