#pragma once
// A one-shot burst of particles (a hit's blood and sparks, a fallen figure's dust). Its node waits inactive
// in the template until it is shown (FxReplay shows it and starts it again when it is already showing).
#include "engine/math/Math.h"

namespace engine {
class Node;
}

/// How one burst looks.
struct BurstLook {
    int count = 20;
    engine::Vec2 speed{1.f, 2.f};       ///< units per second, least and most
    engine::Vec2 lifetime{0.4f, 0.7f};  ///< seconds
    float size = 0.1f;
    engine::Vec4 colorA{1.f}, colorB{1.f};
    float gravity = 0.f;  ///< times 9.81 down
    float radius = 0.1f;  ///< of the sphere the particles start on
};

class BurstFx {
public:
    BurstFx() = delete;
    /// Gives `node` a burst that flies out once each time the node becomes active or the effect is played.
    static void Build(engine::Node& node, const BurstLook& look, unsigned seed);
};
