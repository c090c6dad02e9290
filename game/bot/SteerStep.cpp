#include "game/bot/SteerStep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/core/G.h"

namespace {

constexpr float kTapSlop = 10.f;          // pixels: a drag within this leaves the shield's rest in the middle
constexpr float kFallbackRow = 0.3f;      // share of the screen's height, when no row is open
constexpr float kWaitForOpenView = 0.5f;  // seconds

}  // namespace

float SteerStep::PositionFor(float angle) { return std::clamp(0.5f + angle / 180.f, 0.f, 1.f); }

float SteerStep::ReactionTime(const SeenProjectile& p, const BotOptions& options) {
    return options.reactionSeconds * std::exp(options.reactionSpread * p.reactionDraw);
}

float SteerStep::SecondsToShield(const SeenProjectile& p) {
    const float speed = glm::length(p.velocity);
    if (!p.incoming || speed <= 0.f) return std::numeric_limits<float>::infinity();
    return std::max(0.f, p.distance - kShieldReach) / speed;
}

const SeenProjectile* SteerStep::Target(const std::vector<SeenProjectile>& seen, const BotOptions& options) {
    const SeenProjectile* best = nullptr;
    float soonest = std::numeric_limits<float>::infinity();
    for (const SeenProjectile& p : seen) {
        if (!p.incoming || p.incomingFor < ReactionTime(p, options) || p.luck < options.missChance) continue;
        const float t = SecondsToShield(p);
        if (t < soonest) {
            soonest = t;
            best = &p;
        }
    }
    return best;
}

void SteerStep::SceneLoaded() {
    rest_ = 0.5f;
    rotated_ = false;
}

float SteerStep::ShieldAt(float x, float start) const {
    const float base = base_ > 0.f ? base_ : 1.f;
    return std::clamp(rest_ + std::clamp(x - start, -base, base) / base, 0.f, 1.f);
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
    goalX_ = cx;
    aimedAt_ = 0;
    return true;
}

float SteerStep::GoalFor(const BotContext& bot, const SeenProjectile& target) {
    const float ideal = bot.finger.start().x + (PositionFor(target.angle) - rest_) * base_;
    if (target.id != aimedAt_) {
        aimedAt_ = target.id;
        slipX_ = target.slip * bot.options.aimSpread * std::fabs(ideal - bot.finger.position().x);
    }
    return std::clamp(ideal + slipX_, 0.f, bot.view.screenSize().x - 1.f);
}

bool SteerStep::Act(BotContext& bot) {
    if (!bot.finger.held()) return PlaceFinger(bot);
    if (const SeenProjectile* target = Target(bot.view.projectiles(), bot.options)) goalX_ = GoalFor(bot, *target);
    const float scale = bot.view.screenSize().x / engine::ui::UiSystem::kReferenceSize.x;
    bot.finger.SlideTowards(bot.input, {goalX_, y_}, bot.options.fingerSpeed * scale * bot.dt);
    if (std::fabs(bot.finger.position().x - bot.finger.start().x) > kTapSlop) rotated_ = true;
    return true;
}

// The game keeps the shield where the drag left it once a drag has gone beyond the slop, else in the middle.
void SteerStep::Leave(BotContext& bot) {
    rest_ = rotated_ ? ShieldAt(bot.finger.position().x, bot.finger.start().x) : 0.5f;
}
