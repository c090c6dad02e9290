#include "game/bot/SteerStep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/log/Log.h"
#include "game/core/G.h"

namespace {

constexpr float kTapSlop = 10.f;          // pixels: a drag within this leaves the shield's rest in the middle
constexpr float kFallbackRow = 0.3f;      // share of the screen's height, when no row is open
constexpr float kWaitForOpenView = 0.5f;  // seconds

}  // namespace

float SteerStep::PositionFor(float angle) { return std::clamp(0.5f + angle / 180.f, 0.f, 1.f); }

float SteerStep::SecondsToShield(const SeenProjectile& p) {
    const float speed = glm::length(p.velocity);
    if (!p.incoming || speed <= 0.f) return std::numeric_limits<float>::infinity();
    return std::max(0.f, p.distance - kShieldReach) / speed;
}

const SeenProjectile* SteerStep::Target(const std::vector<SeenProjectile>& seen, const BotOptions& options) {
    const SeenProjectile* best = nullptr;
    float soonest = std::numeric_limits<float>::infinity();
    for (const SeenProjectile& p : seen) {
        if (!p.incoming || p.incomingFor < options.reactionSeconds || p.luck < options.missChance) continue;
        const float t = SecondsToShield(p);
        if (t < soonest) {
            soonest = t;
            best = &p;
        }
    }
    return best;
}

void SteerStep::SceneLoaded() {
    rest_ = position_ = 0.5f;
    rotated_ = false;
}

// The finger goes down on a row with no control along the drag's whole width (a control under the finger
// would take the touch from the shield).
bool SteerStep::PlaceFinger(BotContext& bot) {
    base_ = G::dc.gd.userControl.swipeControlBase;
    if (!(base_ > 0.f)) {
        engine::LogError("autoplay: the steering has no drag distance (swipeControlBase)");
        return false;
    }
    const engine::Vec2 size = bot.view.screenSize();
    const float cx = size.x * 0.5f;
    const std::optional<float> row = bot.view.OpenRow(cx, base_);
    // The start area may still lie over the view on play's first frame: wait for it to go, but not forever.
    if (!row && bot.onScreenFor < kWaitForOpenView) return true;
    if (!row) engine::LogWarning("autoplay: no open strip of the view to steer on; steering over the interface");
    y_ = row.value_or(size.y * kFallbackRow);
    bot.finger.Down(bot.input, {cx, y_});
    return true;
}

bool SteerStep::Act(BotContext& bot) {
    if (!bot.finger.held()) return PlaceFinger(bot);
    if (const SeenProjectile* target = Target(bot.view.projectiles(), bot.options))
        position_ = PositionFor(target->angle);
    const engine::Vec2 size = bot.view.screenSize();
    const float x = std::clamp(bot.finger.start().x + (position_ - rest_) * base_, 0.f, size.x - 1.f);
    if (std::fabs(x - bot.finger.start().x) > kTapSlop) rotated_ = true;
    bot.finger.MoveTo(bot.input, {x, y_});
    return true;
}

// The game keeps the shield where the drag left it once a drag has gone beyond the slop, else in the middle.
void SteerStep::Leave(BotContext&) { rest_ = rotated_ ? position_ : 0.5f; }
