#pragma once
// The Play screen: the finger stays down on an open strip of the view and slides left and right so that
// the shield stands where the next projectile will cross its arc.
//
// The shield at steering position t (0 his left end, 1 his right) covers projectiles coming from the angle
// (t - 0.5) * 180 degrees round his aim point (0 from straight above, 90 from +x). A drag's horizontal
// distance from where the finger went down moves the shield from its rest by distance / swipeControlBase
// of its whole travel. The step aims at the incoming projectile that will reach him first (seen from its
// position and its motion), and holds the shield where it is while none is coming.
#include <vector>

#include "game/bot/BotStep.h"

class SteerStep : public BotStep {
public:
    /// The shield's reach from his aim point: a projectile is met about this far out.
    static constexpr float kShieldReach = 1.f;

    /// The steering position that covers projectiles from `angle` degrees.
    static float PositionFor(float angle);
    /// The seconds `p` needs to reach the shield (infinite when it is not coming).
    static float SecondsToShield(const SeenProjectile& p);
    /// The projectile to cover now, or nullptr: the first to arrive of those coming, seen for at least the
    /// reaction time, and not among the ones the bot lets through.
    static const SeenProjectile* Target(const std::vector<SeenProjectile>& seen, const BotOptions& options);

    bool Act(BotContext& bot) override;
    void Leave(BotContext& bot) override;
    void SceneLoaded() override;

private:
    bool PlaceFinger(BotContext& bot);

    float base_ = 0.f;   // pixels of drag for the whole travel
    float rest_ = 0.5f;  // where the shield rests when the finger goes down
    float position_ = 0.5f;
    bool rotated_ = false;  // a drag of the scene has gone beyond 10 pixels: releases keep the position
    float y_ = 0.f;
};
