#pragma once
// The Throw screen: once the bot has seen the throw guide for its reaction time it aims as ThrowAim says
// (through the key enemy when a line reaches it, else through the most squad members), makes the gesture
// one stroke a frame on an open row of the view, and lets go. Then it watches the shield fly (the line's
// Flying: the shield in the air) and the warrior run on until the result shows. A release that throws nothing (the
// shield still in hand a moment later) is aimed and made again, a few times at most.
#include "engine/math/Math.h"
#include "game/bot/BotStep.h"
#include "game/bot/ThrowAim.h"

class ThrowStep : public BotStep {
public:
    static constexpr int kAttempts = 3;
    /// Seconds after a release by which the shield has left his hand.
    static constexpr float kFlightStartsWithin = 1.f;

    bool Act(BotContext& bot) override;
    void Leave(BotContext& bot) override;
    void SceneLoaded() override;

private:
    bool Plan(BotContext& bot);
    void Stroke(BotContext& bot, const ThrowGesture::Step& step);

    ThrowGesture gesture_;
    size_t next_ = 0;       // the gesture's next stroke
    bool planned_ = false;  // a gesture is under way or made
    bool thrown_ = false;   // the shield has been seen in flight in this scene
    float sinceRelease_ = 0.f;
    int attempts_ = 0;
};
