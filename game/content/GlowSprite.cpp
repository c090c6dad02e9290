#include "game/content/GlowSprite.h"

#include <cmath>

#include "engine/time/Time.h"

void GlowSprite::Awake() { Shape(0.f); }

void GlowSprite::Update() {
    time_ += time().deltaTime();
    // Two unrelated beats, so that the breathing never looks like a metronome.
    Shape(0.6f * std::sin(9.f * time_) + 0.4f * std::sin(23.f * time_ + 1.f));
}

void GlowSprite::Shape(float breath) {
    dot_.resize(1);
    dot_[0].color = dot_[0].startColor = color;
    dot_[0].size = dot_[0].startSize = size * (1.f + flicker * breath);
}
