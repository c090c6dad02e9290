#include "engine/time/Random.h"

#include <chrono>

namespace engine {

uint32_t Random::FreshSeed() {
    uint32_t entropy = 0;
    try {
        std::random_device device;
        entropy = device();
    } catch (const std::exception&) {
        // No entropy source on this system: the clock alone still differs from start to start.
    }
    const auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Spread the clock's bits (a 64-bit mix step) so that near starts give unrelated seeds.
    uint64_t z = ticks + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return entropy ^ static_cast<uint32_t>(z) ^ static_cast<uint32_t>(z >> 32);
}

float Random::Range(float min, float max) {
    // 2^32 - 1 as the divisor makes both ends reachable.
    double u = static_cast<double>(gen_()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<long long>(max) - min);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t x;
    do {
        x = gen_();
    } while (x >= limit);
    return static_cast<int>(min + static_cast<long long>(x % span));
}

}  // namespace engine
