#include "game/feedback/ScreenKick.h"

#include <cmath>

namespace {

constexpr float kReferenceHeight = 1920.f;
constexpr float kShakeHz = 22.f;       // about three swings in 0.15 s
constexpr float kPunchAttack = 0.04f;  // seconds to the deepest zoom

}  // namespace

void ScreenKick::Shake(float pixels, float seconds, float angle) {
    if (shake_.strength * shake_.left() * shake_.left() > pixels) return;
    shake_ = {pixels, seconds, 0.f};
    angle_ = angle;
}

void ScreenKick::Punch(float amount, float seconds, engine::Vec2 centre) {
    centre_ = centre;  // the latest blow is where the eye goes
    if (punch_.strength * punch_.left() > amount) return;
    punch_ = {amount, seconds, 0.f};
}

void ScreenKick::Advance(float seconds) {
    shake_.age += seconds;
    punch_.age += seconds;
}

engine::Renderer::ViewKick ScreenKick::Now(float height) const {
    engine::Renderer::ViewKick kick;
    if (shake_.age < shake_.seconds) {
        // Along the shake's direction, with a smaller swing across it at another rate, dying away squared.
        const float fade = shake_.left() * shake_.left();
        const float pixels = shake_.strength * fade * height / kReferenceHeight;
        const float phase = 2.f * 3.14159265f * kShakeHz * shake_.age;
        const engine::Vec2 along(std::cos(angle_), std::sin(angle_));
        const engine::Vec2 across(-along.y, along.x);
        kick.shift = pixels * (along * std::cos(phase) + across * 0.5f * std::sin(1.5f * phase));
    }
    if (punch_.age < punch_.seconds) {
        const float in = std::min(1.f, punch_.age / kPunchAttack);
        const float out = punch_.age <= kPunchAttack
                              ? 1.f
                              : std::max(0.f, 1.f - (punch_.age - kPunchAttack) / (punch_.seconds - kPunchAttack));
        kick.zoom = 1.f + punch_.strength * in * out * out;
        kick.centre = centre_;
    }
    return kick;
}
