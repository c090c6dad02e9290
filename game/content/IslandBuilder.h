#pragma once
// Builds the floating rock islands: a jagged flat top with a rounded lip, earth sides that narrow down to a
// tip far below, and a few bushes and stones near the rim. The shape is fixed by the look's seed.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Node;
class World;
}  // namespace engine
class Island;

/// How one island looks and where it floats.
struct IslandLook {
    std::string name;
    engine::Vec3 top{0.f};     ///< centre of the top face (world)
    engine::Vec2 radius{2.f};  ///< half extents of the top face along x and z
    float depth = 3.f;         ///< from the top face down to the tip
    unsigned seed = 1;         ///< the rim's and the rock's jags
    int bushes = 0;            ///< on the far half of the rim
    int stones = 0;            ///< on the near half of the rim
};

class IslandBuilder {
public:
    IslandBuilder() = delete;
    /// A root node at `look.top` with the Island component and its "Top" and "Rock" meshes.
    static Island* Build(engine::World& world, const IslandLook& look);
};
