/*
 * Configures a particle system that throws all its particles in one burst and lets them shrink and
 * fade; looping is off, so another burst needs a new start.
 */
#include "game/content/BurstFx.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

void BurstFx::Build(engine::Node& node, const BurstLook& look, unsigned seed) {
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->randomSeed = seed;
    fx->main.duration = 0.2f;
    fx->main.looping = false;
    fx->main.startLifetime = {look.lifetime.x, look.lifetime.y};
    fx->main.startSpeed = {look.speed.x, look.speed.y};
    fx->main.startSize = look.size;
    fx->main.startColor = {look.colorA, look.colorB};
    fx->main.gravityModifier = look.gravity;
    fx->main.maxParticles = look.count;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    // No steady emission: the whole count comes from the single burst at time 0.
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, look.count}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = look.radius;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    // A particle of size 0.1 ends at 0.03.
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, 0.3f);
}
