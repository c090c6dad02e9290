#pragma once
// How the bot presses the screens' controls, as a finger does: a tap on the control's centre once it has
// been there to press (shown, nothing over it, not greyed out) for the bot's reaction time, then a pause
// before the next tap, so that a press is not repeated before the screen has answered it.
//
//   if (press_.Press(bot, "ResultUI/ResultPanel/Card/ContinueButton")) ...  // tapped this frame
#include <string_view>
#include <vector>

#include "game/bot/BotStep.h"

namespace engine {
class Node;
}

class BotPress {
public:
    /// Seconds after a tap before the next.
    static constexpr float kSettle = 0.5f;

    /// Once a frame, before the presses of that frame.
    void Tick(const BotContext& bot);
    /// Taps the control at `path` under "Canvas" (or `control`) when it has been pressable for the reaction
    /// time and no tap is settling; true on the frame it taps.
    bool Press(BotContext& bot, std::string_view path);
    bool Press(BotContext& bot, const engine::Node& control);
    /// A tap is still settling.
    bool settling() const { return sinceTap_ < kSettle; }
    /// Forgets what it has watched (a new screen or scene).
    void Forget();

private:
    struct Sighting {
        const engine::Node* control = nullptr;  // a key only, never read through
        float pressableFor = 0.f;
        long long frame = 0;
    };
    Sighting& SightingOf(const engine::Node& control);

    std::vector<Sighting> sightings_;
    float sinceTap_ = kSettle;
    long long frame_ = 0;
};
