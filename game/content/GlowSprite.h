#pragma once
// A soft round light at its node, facing the camera (the renderer draws it with the particles). Laid over
// what lies behind it, it tints it (an orange halo reads as fire even against a pale sky); added to it, it
// brightens it (a hot core). It breathes a little so that a flame looks alive. It draws no randomness (the
// world's random source stays the game's) and moves nothing.
#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/scene/Component.h"

class GlowSprite : public engine::Component, public engine::ParticleView {
public:
    engine::Vec4 color{1.f};  ///< straight alpha
    float size = 0.5f;        ///< width, scene units
    float flicker = 0.12f;    ///< how much of its size it gains and loses as it breathes
    bool addsLight = false;   ///< added to what is behind it, instead of laid over it

    std::span<const engine::Particle> particleBuffer() const override { return dot_; }
    bool worldSpace() const override { return false; }
    const engine::Node& viewNode() const override { return node(); }
    bool additive() const override { return addsLight; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Shape(float breath);

    std::vector<engine::Particle> dot_;
    float time_ = 0.f;
};
