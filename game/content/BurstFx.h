#pragma once
// A one-shot burst of particles (a hit's blood and sparks, a fallen figure's dust). Its node waits inactive
// in the template until it is shown (FxReplay shows it and starts it again when it is already showing).
#include "game/looks/ParticleLooks.h"

namespace engine {
class Node;
}

class BurstFx {
public:
    BurstFx() = delete;
    /// Gives `node` a burst that flies out once each time the node becomes active or the effect is played.
    static void Build(engine::Node& node, const BurstLook& look, unsigned seed);
};
