#pragma once
// The one seedable random source of a World; a seeded run replays exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }
    /// A seed that differs from start to start: the system's entropy source mixed with the clock, since
    /// some platforms' std::random_device repeats itself.
    static uint32_t FreshSeed();
    /// A float in the closed range [min, max] (either order).
    float Range(float min, float max);
    /// An int in the half-open range [min, max); min when max <= min.
    int Range(int min, int max);
    /// A float in [0, 1].
    float value() { return Range(0.f, 1.f); }

private:
    std::mt19937 gen_;
};

}  // namespace engine
