/*
 * Sets up one looping particle effect per firework, taking place, colours and interval from its
 * own look and the spark settings from a shared one.
 */
#include "game/content/Fireworks.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

void Fireworks::Build(engine::Node& node, const FireworkLook& look, const SparksLook& sparks, unsigned seed) {
    node.SetPosition(look.at);
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->randomSeed = seed;
    fx->additiveBlending = false;  // added light would wash out to white against the bright sky
    fx->main.duration = look.every;
    fx->main.looping = true;
    fx->main.startLifetime = {sparks.lifetime.x, sparks.lifetime.y};
    fx->main.startSpeed = {sparks.speed.x, sparks.speed.y};
    fx->main.startSize = sparks.size;
    fx->main.startColor = {look.colorA, look.colorB};
    fx->main.gravityModifier = sparks.gravity;
    // The cap equals one burst, so the sparks should be gone within `every` seconds for the next
    // burst to come out whole.
    fx->main.maxParticles = sparks.count;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    // With no steady rate, the sparks come only from the burst at the start of each loop.
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, sparks.count}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = sparks.radius;
    fx->shape.emitFromShell = true;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, 0.4f);
}
