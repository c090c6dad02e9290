#pragma once
// The celebration's fireworks: each effect node bursts again and again in the palette's colours while it is
// active (the end-of-level run switches them on one after another and off at its end).
#include "engine/math/Math.h"

namespace engine {
class Node;
}

/// Where one firework bursts and in which colours.
struct FireworkLook {
    engine::Vec3 at{0.f};  ///< world
    engine::Vec4 colorA{1.f}, colorB{1.f};
    float every = 1.3f;  ///< seconds between bursts
};

class Fireworks {
public:
    Fireworks() = delete;
    /// Gives `node` its place and a looping burst; `seed` fixes its draws (the world's own stay untouched).
    static void Build(engine::Node& node, const FireworkLook& look, unsigned seed);
};
