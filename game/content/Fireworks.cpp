#include "game/content/Fireworks.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace {

// [SECTION] looks: one burst of sparks flying out from a point and falling as they fade
constexpr int kSparks = 110;
constexpr float kSpeedMin = 4.f, kSpeedMax = 6.f;  // units per second
constexpr float kLifeMin = 0.9f, kLifeMax = 1.4f;  // seconds
constexpr float kSize = 0.38f;
constexpr float kGravity = 0.12f;  // times 9.81 down

}  // namespace

void Fireworks::Build(engine::Node& node, const FireworkLook& look, unsigned seed) {
    node.SetPosition(look.at);
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->randomSeed = seed;
    fx->additiveBlending = false;  // added light would wash out to white against the bright sky
    fx->main.duration = look.every;
    fx->main.looping = true;
    fx->main.startLifetime = {kLifeMin, kLifeMax};
    fx->main.startSpeed = {kSpeedMin, kSpeedMax};
    fx->main.startSize = kSize;
    fx->main.startColor = {look.colorA, look.colorB};
    fx->main.gravityModifier = kGravity;
    fx->main.maxParticles = kSparks;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, kSparks}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = 0.2f;
    fx->shape.emitFromShell = true;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, 0.4f);
}
