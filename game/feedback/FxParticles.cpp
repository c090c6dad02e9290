/*
 * Builds six particle systems once from a row of numbers each, then fires them by hand: their
 * emission rate is zero and they don't play on their own. Each effect first writes the start
 * colour (Glow also the size) on its system, then moves that system's node to the spot and emits.
 * Simulating in world space lets one node jump from hit to hit without dragging along the
 * particles already in the air.
 */
#include "game/feedback/FxParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Palette.h"

namespace {

using engine::Vec3;
using engine::Vec4;

// [SECTION] looks (scene units and seconds)
constexpr float kTrailSpacing = 0.12f;  // a puff every this far along the flight
const Vec4 kStarA{1.f, 0.98f, 0.8f, 1.f}, kStarB{1.f, 0.82f, 0.3f, 1.f};
const Vec4 kTunicA = palette::kCrimson, kTunicB = palette::kCrimsonDark;
const Vec4 kDustA{0.93f, 0.87f, 0.74f, 0.8f}, kDustB{0.78f, 0.7f, 0.56f, 0.7f};

// One row of the constructor's table, filled by position, so the field order matters. Speed and
// lifetime are low and high ends; sizeAtDeath multiplies the start size, so dust born at 0.45 ends
// at 0.45 * 1.8 = 0.81.
struct Look {
    int max;
    engine::Vec2 speed, lifetime;
    float size, gravity, radius;
    bool additive;
    float sizeAtDeath;
};

engine::ParticleSystem* Make(engine::Node& home, const char* name, engine::ParticleRandom& rng, const Look& look) {
    engine::Node* node = home.world().CreateNode(name, &home);
    auto* fx = node->AddComponent<engine::ParticleSystem>();
    fx->randomSeed = rng.Next() | 1u;  // never 0, which would draw a seed from the World
    fx->main.looping = false;
    fx->main.playOnAwake = false;
    fx->main.maxParticles = look.max;
    fx->main.startSpeed = {look.speed.x, look.speed.y};
    fx->main.startLifetime = {look.lifetime.x, look.lifetime.y};
    fx->main.startSize = look.size;
    fx->main.gravityModifier = look.gravity;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->main.useUnscaledTime = true;  // a hit just before the game freezes still shows its effect
    fx->emission.rateOverTime = 0.f;
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = look.radius;
    fx->additiveBlending = look.additive;
    fx->colorOverLifetime.enabled = true;
    fx->colorOverLifetime.color = engine::ColorGradient::FadeOut();
    fx->sizeOverLifetime.enabled = true;
    fx->sizeOverLifetime.size = engine::FloatCurve::Between(1.f, look.sizeAtDeath);
    return fx;
}

void EmitAt(engine::ParticleSystem* fx, Vec3 at, int count) {
    if (!fx) return;
    fx->node().SetPosition(at);
    fx->Emit(count);
}

}  // namespace

FxParticles::FxParticles(engine::Node& home, engine::ParticleRandom& rng) {
    // Each Make draws one seed from the shared generator, so reordering these lines gives the
    // systems other seeds.
    sparks_ = Make(home, "Sparks", rng, {160, {3.f, 6.5f}, {0.25f, 0.45f}, 0.15f, 0.7f, 0.1f, false, 0.3f});
    // Zero speed and radius keep the single particle exactly on the point; the size of 1 is
    // replaced at each Glow.
    glow_ = Make(home, "Glow", rng, {8, {0.f, 0.f}, {0.14f, 0.14f}, 1.f, 0.f, 0.f, true, 1.4f});
    stars_ = Make(home, "Stars", rng, {300, {4.f, 9.f}, {0.3f, 0.55f}, 0.4f, 0.4f, 0.3f, true, 0.2f});
    bits_ = Make(home, "Bits", rng, {200, {2.5f, 5.5f}, {0.45f, 0.75f}, 0.24f, 1.2f, 0.3f, false, 0.5f});
    dust_ = Make(home, "Dust", rng, {120, {0.6f, 1.6f}, {0.5f, 0.9f}, 0.45f, -0.05f, 0.35f, false, 1.8f});
    trail_ = Make(home, "Trail", rng, {400, {0.f, 0.1f}, {0.3f, 0.3f}, 0.42f, 0.f, 0.05f, false, 0.15f});
}

void FxParticles::Sparks(Vec3 at, Vec4 a, Vec4 b, int count) {
    if (!sparks_) return;
    sparks_->main.startColor = {a, b};
    EmitAt(sparks_.get(), at, count);
}

void FxParticles::Glow(Vec3 at, float size) {
    if (!glow_) return;
    glow_->main.startSize = size;
    glow_->main.startColor = Vec4(1.f, 1.f, 0.95f, 0.9f);
    EmitAt(glow_.get(), at, 1);
}

void FxParticles::Burst(Vec3 at) {
    if (stars_) stars_->main.startColor = {kStarA, kStarB};
    if (bits_) bits_->main.startColor = {kTunicA, kTunicB};
    EmitAt(stars_.get(), at, 36);
    EmitAt(bits_.get(), at, 18);
}

void FxParticles::Dust(Vec3 at) {
    if (!dust_) return;
    dust_->main.startColor = {kDustA, kDustB};
    EmitAt(dust_.get(), at, 20);
}

void FxParticles::Trail(Vec3 from, Vec3 to, Vec4 colour) {
    if (!trail_) return;
    trail_->main.startColor = colour;
    // Rounded up so that gaps stay within the spacing: 0.5 units give ceil(4.17) = 5 puffs, 0.1
    // apart. Past 4.8 units the cap of 40 holds and the gaps widen instead.
    const int puffs = std::clamp(static_cast<int>(std::ceil(glm::length(to - from) / kTrailSpacing)), 1, 40);
    // Starts at 1, leaving out `from`, where the previous stretch put its last puff; the final one
    // lands on `to`.
    for (int i = 1; i <= puffs; ++i) EmitAt(trail_.get(), engine::Lerp(from, to, static_cast<float>(i) / puffs), 1);
}
