#pragma once
// Builds the plank bridge from the warrior's island to the next one, over which he runs after a won level.
// It carries an Island component without a land-coloured top, so the figures' shadows fall on it too.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class World;
}
class Island;

/// Where the bridge runs: along +z at one height, from `from` to `to` (world).
struct BridgeLook {
    std::string name;
    engine::Vec3 from{0.f};
    engine::Vec3 to{0.f, 0.f, 1.f};
    float width = 1.f;
};

class BridgeBuilder {
public:
    BridgeBuilder() = delete;
    /// A root node at the bridge's middle with its planks, rails and posts as one mesh.
    static Island* Build(engine::World& world, const BridgeLook& look);
};
