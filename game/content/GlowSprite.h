#pragma once
// A soft light at its node: a round halo, and a smaller hotter core, added to whatever lies behind them (the
// renderer draws them with the particles, as camera-facing dots). It breathes a little so that a flame looks
// alive. It draws no randomness (the world's random source stays the game's) and moves nothing.
#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/scene/Component.h"

class GlowSprite : public engine::Component, public engine::ParticleView {
public:
    engine::Vec4 color{1.f};      ///< the halo, straight alpha
    float size = 0.5f;            ///< the halo's width, scene units
    engine::Vec4 coreColor{0.f};  ///< the core; alpha 0 for none
    float coreSize = 0.f;
    float flicker = 0.12f;  ///< how much of its size it gains and loses as it breathes

    const std::vector<engine::Particle>& particleBuffer() const override { return dots_; }
    bool worldSpace() const override { return false; }
    const engine::Node& viewNode() const override { return node(); }
    bool additive() const override { return true; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Shape(float breath);

    std::vector<engine::Particle> dots_;
    float time_ = 0.f;
};
