#pragma once
// The random source of one particle system: a small PCG generator seeded
// from the World's Random when the system wakes, so a seeded run replays and
// effects do not draw from the game's own sequence frame by frame.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    /// A float in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.f / 16777216.f); }
    /// A float between a and b (either order).
    float Range(float a, float b) { return a + (b - a) * Value(); }
    /// A direction of length 1, uniform over the sphere.
    Vec3 OnUnitSphere() {
        float z = Range(-1.f, 1.f);
        float phi = Range(0.f, 6.2831853f);
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        return {r * std::cos(phi), r * std::sin(phi), z};
    }

private:
    uint64_t state_ = 0;
};

}  // namespace engine
