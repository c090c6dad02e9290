#pragma once
// The celebration's fireworks: each effect node bursts again and again in the palette's colours while it is
// active (the end-of-level run switches them on one after another and off at its end).
#include "game/looks/ParticleLooks.h"

namespace engine {
class Node;
}

class Fireworks {
public:
    Fireworks() = delete;
    /// Gives `node` its place and a looping burst; `seed` fixes its draws (the world's own stay untouched).
    static void Build(engine::Node& node, const FireworkLook& look, const SparksLook& sparks, unsigned seed);
};
