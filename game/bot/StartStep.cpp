#include "game/bot/StartStep.h"

#include "engine/scene/Node.h"

namespace {

constexpr float kRetap = 1.f;       // seconds
constexpr float kErrandWait = 2.f;  // seconds an errand's button may take to be pressable
constexpr const char* kShop = "PlayUI/ShopBtn";
constexpr const char* kSettings = "PlayUI/SettingsBtn";
// Where a thumb taps: the middle of the screen, a little low, else higher up.
constexpr float kHeights[] = {0.4f, 0.5f, 0.3f, 0.6f};

// A point of the open view: no control there but the view's own start area.
bool OpenView(const BotView& view, engine::Vec2 p) {
    engine::Node* e = view.ElementAt(p);
    return !e || e->name == "StartControl";
}

}  // namespace

void StartStep::Leave(BotContext&) {
    sinceTap_ = -1.f;
    press_.Forget();
}

// The shop first (its visit may wear something new), the settings on the starts it leaves.
bool StartStep::RunErrand(BotContext& bot) {
    if (fresh_) {
        fresh_ = false;
        ++starts_;
        errand_ = starts_ % kShopEvery == 0 ? kShop : starts_ % kSettingsEvery == 0 ? kSettings : nullptr;
        errandFor_ = 0.f;
    }
    if (!errand_) return false;
    press_.Tick(bot);
    errandFor_ += bot.dt;
    if (press_.Press(bot, errand_) || errandFor_ > kErrandWait) errand_ = nullptr;
    return true;
}

bool StartStep::Act(BotContext& bot) {
    if (RunErrand(bot)) return true;
    if (bot.onScreenFor < bot.options.reactionSeconds) return true;  // a person takes in the screen first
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
