#pragma once
// The shakes and punches of the picture: a shake moves it a few pixels to and fro and dies away, a punch
// zooms it in a little about a point and eases back. Advanced in real time, so that a frozen game (the
// revive offer) still lets them settle. What it gives is drawn through the renderer's view kick: the camera
// itself never moves.
#include <algorithm>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

class ScreenKick {
public:
    /// A shake of `pixels` (on a 1920-pixel-high picture) along `angle` radians, gone after `seconds`. A
    /// weaker shake does not cut a stronger one short.
    void Shake(float pixels, float seconds, float angle);
    /// A zoom in by `amount` (0.06: 6 %) about `centre` (pixels), back to none after `seconds`.
    void Punch(float amount, float seconds, engine::Vec2 centre);
    void Advance(float seconds);
    /// The kick now, for a picture `height` pixels high.
    engine::Renderer::ViewKick Now(float height) const;
    bool still() const { return shake_.age >= shake_.seconds && punch_.age >= punch_.seconds; }
    void Clear() { *this = ScreenKick(); }

private:
    struct Motion {
        float strength = 0.f;
        float seconds = 0.f;
        float age = 0.f;
        float left() const { return seconds > 0.f ? std::max(0.f, 1.f - age / seconds) : 0.f; }
    };
    Motion shake_, punch_;
    float angle_ = 0.f;
    engine::Vec2 centre_{0.f};
};
