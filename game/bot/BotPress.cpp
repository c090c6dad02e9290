/*
 * Times how long each control has stayed pressable and taps it through the bot's finger once the
 * reaction time is met. Tick has to come first each frame: it advances the frame number that shows
 * gaps in the watching, and the pause since the last tap.
 */
#include "game/bot/BotPress.h"

#include "engine/scene/Node.h"

void BotPress::Tick(const BotContext& bot) {
    ++frame_;
    sinceTap_ += bot.dt;
}

void BotPress::Forget() {
    sightings_.clear();
    sinceTap_ = kSettle;
}

// A control not looked at on the frame before starts its watch again.
BotPress::Sighting& BotPress::SightingOf(const engine::Node& control) {
    for (Sighting& s : sightings_)
        if (s.control == &control) {
            // Last looked at on frame 10 and now on 12, it starts from zero; on 11 it carries on.
            if (s.frame < frame_ - 1) s.pressableFor = 0.f;
            s.frame = frame_;
            return s;
        }
    sightings_.push_back({&control, 0.f, frame_});
    return sightings_.back();
}

bool BotPress::Press(BotContext& bot, std::string_view path) {
    const engine::Node* control = bot.view.Element(path);
    return control && Press(bot, *control);
}

bool BotPress::Press(BotContext& bot, const engine::Node& control) {
    Sighting& seen = SightingOf(control);
    if (!bot.view.Pressable(control)) {
        seen.pressableFor = 0.f;
        return false;
    }
    // Judged before this frame's dt is added: with a reaction of 0.25 and dt 0.1, the fourth look
    // in a row is the first that is ready.
    const bool ready = seen.pressableFor >= bot.options.reactionSeconds;
    seen.pressableFor += bot.dt;
    if (!ready || settling()) return false;
    const std::optional<engine::Vec2> at = bot.view.PointOf(control);
    // Neither timer is reset here, so the tap can go out on the next call.
    if (!at || !bot.finger.Tap(bot.input, *at)) return false;  // a held finger is lifted first
    sinceTap_ = 0.f;
    seen.pressableFor = 0.f;
    return true;
}
