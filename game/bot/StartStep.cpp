#include "game/bot/StartStep.h"

#include "engine/scene/Node.h"

namespace {

constexpr float kRetap = 1.f;  // seconds
// Where a thumb taps: the middle of the screen, a little low, else higher up.
constexpr float kHeights[] = {0.4f, 0.5f, 0.3f, 0.6f};

// A point of the open view: no control there but the view's own start area.
bool OpenView(const BotView& view, engine::Vec2 p) {
    engine::Node* e = view.ElementAt(p);
    return !e || e->name == "StartControl";
}

}  // namespace

bool StartStep::Act(BotContext& bot) {
    if (sinceTap_ >= 0.f && sinceTap_ < kRetap) {
        sinceTap_ += bot.dt;
        return true;
    }
    const engine::Vec2 size = bot.view.screenSize();
    engine::Vec2 at{size.x * 0.5f, size.y * kHeights[0]};
    for (float h : kHeights)
        if (OpenView(bot.view, {size.x * 0.5f, size.y * h})) {
            at = {size.x * 0.5f, size.y * h};
            break;
        }
    if (bot.finger.Tap(bot.input, at)) sinceTap_ = 0.f;
    return true;
}
