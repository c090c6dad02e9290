#include "game/bot/ThrowStep.h"

#include <optional>

#include "engine/log/Log.h"
#include "game/throw/DrawLine.h"

namespace {
constexpr float kFallbackRow = 0.3f;  // share of the screen's height, when no row is open
}  // namespace

void ThrowStep::SceneLoaded() {
    planned_ = thrown_ = false;
    attempts_ = 0;
}

void ThrowStep::Leave(BotContext&) { planned_ = false; }

// The press goes on a row with room for the widest aim's strokes on either side.
bool ThrowStep::Plan(BotContext& bot) {
    const DrawLine* line = DrawLine::instance;
    if (!line) return true;  // no line in this scene yet: nothing to aim
    if (++attempts_ > kAttempts) {
        engine::LogError("autoplay: ", kAttempts, " releases have thrown nothing");
        return false;
    }
    const engine::Vec2 size = bot.view.screenSize();
    const float cx = size.x * 0.5f;
    const std::optional<float> row = bot.view.OpenRow(cx, ThrowAim::kWidestAim * ThrowAim::kStepPixels);
    gesture_ = ThrowAim::Plan(*line, {cx, row.value_or(size.y * kFallbackRow)});
    next_ = 0;
    sinceRelease_ = 0.f;
    planned_ = true;
    return true;
}

void ThrowStep::Stroke(BotContext& bot, const ThrowGesture::Step& step) {
    switch (step.kind) {
        case ThrowGesture::Kind::Press:
            bot.finger.Down(bot.input, step.position);
            break;
        case ThrowGesture::Kind::Move:
            bot.finger.MoveTo(bot.input, step.position);
            break;
        case ThrowGesture::Kind::Release:
            bot.finger.Up(bot.input);
            break;
    }
}

bool ThrowStep::Act(BotContext& bot) {
    const DrawLine* line = DrawLine::instance;
    if (thrown_ || (line && line->Flying())) {  // the flight, then the run to the next island
        thrown_ = true;
        return true;
    }
    if (!planned_) return bot.onScreenFor < bot.options.reactionSeconds || Plan(bot);
    if (next_ < gesture_.steps.size()) {
        Stroke(bot, gesture_.steps[next_++]);
        return true;
    }
    sinceRelease_ += bot.dt;
    if (sinceRelease_ > kFlightStartsWithin) planned_ = false;  // nothing flew: aim again
    return true;
}
