#include "engine/time/Random.h"

namespace engine {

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
