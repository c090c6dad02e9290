#pragma once
// The settings of a particle system, grouped as its modules: main, emission,
// shape, colour over lifetime and size over lifetime. Plain data: a scene
// builder fills them, the system reads them every frame, so a change takes
// effect at once (for particles born from then on).
#include <vector>

#include "engine/fx/ParticleRandom.h"
#include "engine/math/Math.h"
#include "engine/scene/BlockPool.h"

namespace engine {

/// A number that is either a constant or drawn uniformly between two values.
struct MinMaxFloat {
    float min = 0.f;
    float max = 0.f;
    MinMaxFloat(float constant = 0.f) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    float Draw(ParticleRandom& rng) const { return min == max ? min : rng.Range(min, max); }
};

/// A colour that is either a constant or drawn between two colours.
struct MinMaxColor {
    Vec4 a{1.f};
    Vec4 b{1.f};
    bool randomBetweenTwo = false;
    MinMaxColor(const Vec4& constant = Vec4(1.f)) : a(constant), b(constant) {}  // NOLINT
    MinMaxColor(const Vec4& first, const Vec4& second) : a(first), b(second), randomBetweenTwo(true) {}
    Vec4 Draw(ParticleRandom& rng) const { return randomBetweenTwo ? a + (b - a) * rng.Value() : a; }
};

/// Colour keys over a particle's life (0 = birth, 1 = death), linear between keys.
struct ColorGradient {
    struct Key {
        float time;
        Vec4 color;
    };
    PoolVector<Key> keys;  ///< sorted by time; empty is white
    Vec4 Evaluate(float t) const;
    /// From `from` at birth to `to` at death.
    static ColorGradient Between(const Vec4& from, const Vec4& to) { return {{{0.f, from}, {1.f, to}}}; }
    /// Opaque white fading to transparent.
    static ColorGradient FadeOut() { return Between(Vec4(1.f), Vec4(1.f, 1.f, 1.f, 0.f)); }
};

/// A multiplier over a particle's life, linear between keys.
struct FloatCurve {
    struct Key {
        float time;
        float value;
    };
    PoolVector<Key> keys;  ///< sorted by time; empty is 1
    float Evaluate(float t) const;
    static FloatCurve Between(float from, float to) { return {{{0.f, from}, {1.f, to}}}; }
};

enum class SimulationSpace {
    Local,  ///< particles move with the effect's node
    World,  ///< particles stay where they were born
};

struct ParticleMain {
    float duration = 5.f;  ///< seconds of one emission cycle
    bool looping = true;
    float startDelay = 0.f;  ///< seconds after Play before emission starts
    MinMaxFloat startLifetime{5.f};
    MinMaxFloat startSpeed{5.f};
    MinMaxFloat startSize{1.f};
    MinMaxColor startColor{};
    float gravityModifier = 0.f;  ///< times 9.81 units/s² downwards
    int maxParticles = 1000;      ///< births beyond this are dropped
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;  ///< keeps running while the game is frozen
};

struct ParticleBurst {
    float time = 0.f;  ///< seconds into the cycle
    int count = 1;
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10.f;  ///< particles per second
    PoolVector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
    Sphere,  ///< from inside a sphere (or its surface), outwards
    Cone,    ///< from a disc, along +z, spreading up to `angle`
    Box,     ///< from inside a box, along +z
};

struct ParticleShape {
    bool enabled = true;  ///< off: every particle starts at the node, along +z
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;  ///< cone half-angle in degrees
    Vec3 boxSize{1.f};
    bool emitFromShell = false;  ///< sphere: on the surface only
    /// A birth place and unit direction in the node's space.
    void Sample(ParticleRandom& rng, Vec3& position, Vec3& direction) const;
};

struct ColorOverLifetime {
    bool enabled = false;
    ColorGradient color;  ///< multiplies the start colour
};

struct SizeOverLifetime {
    bool enabled = false;
    FloatCurve size;  ///< multiplies the start size
};

}  // namespace engine
