/*
 * Holds the process-wide game state and the helpers for short number texts, clock texts, random
 * draws and emptying a container. The draws go through Rng(), which prefers the generator of the
 * current world, so they repeat with the run's seed while a world is current.
 */
#include "game/core/G.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

DataCenter G::dc;
bool G::isPlaying = false;

namespace {

// One decimal, rounded half away from zero on the shortest decimal text of the float (the digits a
// player would be shown), so that 1.05f counts as 1.05 rather than as its binary 1.0499999.
std::string OneDecimal(float value, const char* suffix) {
    // FormatNum passes values from about 1 to 1000, whose shortest text fits easily.
    char digits[64];
    auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
    std::string text(digits, end);
    size_t dot = text.find('.');
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    long long whole = std::stoll(text.substr(0, dot));
    int tenth = fraction.empty() ? 0 : fraction[0] - '0';
    // The second decimal alone decides the rounding, and a carry may reach the whole part: 1999
    // arrives as 1.999, the 9 becomes 10, and the text is "2.0K".
    if (fraction.size() > 1 && fraction[1] >= '5' && ++tenth == 10) {
        tenth = 0;
        ++whole;
    }
    return std::to_string(whole) + "." + std::to_string(tenth) + suffix;
}

std::string TwoDigits(int value) {
    char out[16];
    // The sign is written apart because %02d would count it in the width: -5 gives "-05".
    std::snprintf(out, sizeof out, value < 0 ? "-%02d" : "%02d", std::abs(value));
    return out;
}

}  // namespace

std::string G::FormatNum(int32_t num) {
    // Largest unit first. Round thresholds keep the smaller form: 1000 stays "1000", 1001 gives
    // "1.0K" and 1000000 gives "1000.0K".
    if (num >= 1000000001) return OneDecimal(static_cast<float>(num) / 1000000000.f, "B");
    if (num >= 1000001) return OneDecimal(static_cast<float>(num) / 1000000.f, "M");
    if (num >= 1001) return OneDecimal(static_cast<float>(num) / 1000.f, "K");
    return std::to_string(num);
}

std::string G::FormatTime(int seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

// For 0.25 the draw must exceed 0.75; a probability of 0 is never met.
bool G::Guess(float probability) { return Rng().value() > 1.f - probability; }

void G::CleanContentContainer(engine::Node* container) {
    if (!container) return;
    for (auto& child : container->children()) container->world().Destroy(child.get());
}

namespace {
// Being local to a function, the hook exists from its first use, whatever the order of static
// initialisation.
std::function<void()>& DrawWithoutWorld() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

engine::Random& G::Rng() {
    if (engine::World* world = engine::World::current()) return world->random();
    static engine::Random fallback(FALLBACK_SEED);
    static bool said = false;
    // A hook that returns does not stop the draw: the fallback generator still serves it and
    // carries on its sequence from call to call.
    if (const auto& hook = DrawWithoutWorld()) {
        hook();
    } else if (!said) {
        said = true;
        engine::LogError("random: a draw with no current world; it and any later ones come from the fixed seed ",
                         FALLBACK_SEED, ", not the run's");
    }
    return fallback;
}

void G::OnDrawWithoutWorld(std::function<void()> hook) { DrawWithoutWorld() = std::move(hook); }

// The count must be positive; RandomPick turns away an empty array before it gets here.
int G::RandomIndex(int count) { return Rng().Range(0, count); }
