#include "game/core/G.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

DataCenter G::dc;
bool G::isPlaying = false;

namespace {

// One decimal, rounded half away from zero as a player would read the shown float: the float is first
// taken at its own seven significant digits so that 1.05f counts as 1.05, not 1.0499999.
std::string OneDecimal(float value, const char* suffix) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(value));
    double shown = std::strtod(digits, nullptr);
    double rounded = std::round(shown * 10.0) / 10.0;
    char out[48];
    std::snprintf(out, sizeof out, "%.1f%s", rounded, suffix);
    return out;
}

std::string TwoDigits(int value) {
    char out[16];
    std::snprintf(out, sizeof out, value < 0 ? "-%02d" : "%02d", std::abs(value));
    return out;
}

}  // namespace

std::string G::FormatNum(int32_t num) {
    if (num >= 1000000001) return OneDecimal(static_cast<float>(num) / 1000000000.f, "B");
    if (num >= 1000001) return OneDecimal(static_cast<float>(num) / 1000000.f, "M");
    if (num >= 1001) return OneDecimal(static_cast<float>(num) / 1000.f, "K");
    return std::to_string(num);
}

std::string G::FormatTime(int seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

bool G::Guess(float probability) { return Rng().value() > 1.f - probability; }

void G::CleanContentContainer(engine::Node* container) {
    if (!container) return;
    for (auto& child : container->children()) container->world().Destroy(child.get());
}

engine::Random& G::Rng() {
    if (engine::World* world = engine::World::current()) return world->random();
    static engine::Random fallback;
    return fallback;
}

int G::RandomIndex(int count) { return Rng().Range(0, count); }
