#include "game/content/GlowSprite.h"

#include <cmath>

#include "engine/time/Time.h"

void GlowSprite::Awake() { Shape(0.f); }

void GlowSprite::Update() {
    time_ += time().deltaTime();
    // Two unrelated beats, so the breathing never looks like a metronome.
    Shape(0.6f * std::sin(9.f * time_) + 0.4f * std::sin(23.f * time_ + 1.f));
}

void GlowSprite::Shape(float breath) {
    const float scale = 1.f + flicker * breath;
    dots_.resize(coreColor.w > 0.f && coreSize > 0.f ? 2 : 1);
    dots_[0].color = dots_[0].startColor = color;
    dots_[0].size = dots_[0].startSize = size * scale;
    if (dots_.size() > 1) {
        dots_[1].color = dots_[1].startColor = coreColor;
        dots_[1].size = dots_[1].startSize = coreSize * (1.f + 0.5f * flicker * breath);
    }
}
