/*
 * Turns a step's wishes into down, move and up events for engine::Input, with held_ deciding which
 * may go out. Tap sends just the press; BeginFrame sends its release a frame later, so it has to
 * run before that frame's steps.
 */
#include "game/bot/BotFinger.h"

#include "engine/input/Input.h"

void BotFinger::BeginFrame(engine::Input& input) {
    if (!tapping_) return;
    tapping_ = false;
    Up(input);
}

void BotFinger::Down(engine::Input& input, engine::Vec2 at) {
    if (held_) {
        MoveTo(input, at);
        return;
    }
    input.FingerDown(kFingerId, at);
    held_ = true;
    start_ = position_ = at;
}

void BotFinger::MoveTo(engine::Input& input, engine::Vec2 at) {
    if (!held_ || at == position_) return;  // a still finger reads as stationary by itself
    input.FingerMove(kFingerId, at);
    position_ = at;
}

bool BotFinger::SlideTowards(engine::Input& input, engine::Vec2 at, float reach) {
    if (!held_) return true;
    const float distance = glm::distance(position_, at);
    // A distance of 0 ends here too, so the division below is safe. With reach 40 and distance 100
    // the finger goes 0.4 of the way.
    if (reach <= 0.f || distance <= reach) {
        MoveTo(input, at);
        return true;
    }
    MoveTo(input, position_ + (at - position_) * (reach / distance));
    return false;
}

void BotFinger::Up(engine::Input& input) {
    if (!held_) return;
    input.FingerUp(kFingerId, position_);
    held_ = false;
    // Drops a pending tap release, or the next BeginFrame would lift a finger put down since.
    tapping_ = false;
}

bool BotFinger::Tap(engine::Input& input, engine::Vec2 at) {
    if (held_) {
        Up(input);
        return false;
    }
    Down(input, at);
    tapping_ = true;
    return true;
}
