#pragma once
// The Play screen: the finger stays down on an open strip of the view and slides left and right so that
// the shield stands where the next projectile will cross its arc.
//
// The shield at steering position t (0 his left end, 1 his right) covers projectiles coming from the angle
// (t - 0.5) * 180 degrees round his aim point (0 from straight above, 90 from +x). A drag's horizontal
// distance from where the finger went down moves the shield from its rest by distance / swipeControlBase
// of its whole travel. The step aims at the incoming projectile that will reach him first (seen from its
// position and its motion), and holds the shield where it is while none is coming.
//
// Playing like a person (BotOptions::ReactLikeAPerson), the finger slides at a thumb's speed rather than
// jumping, and each slide towards a new target ends a little off, by the target's slip times the spread
// times the slide's length: long quick swings land wide, and a late one arrives late.
#include <vector>

#include "game/bot/BotStep.h"

class SteerStep : public BotStep {
public:
    /// The shield's reach from his aim point: a projectile is met about this far out.
    static constexpr float kShieldReach = 1.f;

    /// The steering position that covers projectiles from `angle` degrees.
    static float PositionFor(float angle);
    /// How long `p` must have been seen flying at him before the bot steers for it.
    static float ReactionTime(const SeenProjectile& p, const BotOptions& options);
    /// The seconds `p` needs to reach the shield (infinite when it is not coming).
    static float SecondsToShield(const SeenProjectile& p);
    /// The projectile to cover now, or nullptr: the first to arrive of those coming, seen for at least its
    /// reaction time, and not among the ones the bot lets through.
    static const SeenProjectile* Target(const std::vector<SeenProjectile>& seen, const BotOptions& options);

    bool Act(BotContext& bot) override;
    void Leave(BotContext& bot) override;
    void SceneLoaded() override;

private:
    bool PlaceFinger(BotContext& bot);
    /// The steering position a finger at window x gives (the game clamps the drag to one whole travel).
    float ShieldAt(float x, float start) const;
    /// Where the finger goes for `target`: the point that covers it, off by the slip drawn when it became
    /// the target.
    float GoalFor(const BotContext& bot, const SeenProjectile& target);

    float base_ = 0.f;      // pixels of drag for the whole travel
    float rest_ = 0.5f;     // where the shield rests when the finger goes down
    bool rotated_ = false;  // a drag of the scene has gone beyond 10 pixels: releases keep the position
    float y_ = 0.f;
    float goalX_ = 0.f;  // where the finger is going
    int aimedAt_ = 0;    // the target's id (0: none yet since the finger went down)
    float slipX_ = 0.f;  // pixels its aim at that target is off
};
