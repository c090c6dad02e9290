#pragma once
// Holds the on-screen log viewer and keeps it alive across scene loads.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class Game : public engine::Component {
public:
    engine::Ref<engine::Node> logViewer;  ///< scene

    /// Marks its node to survive scene loads (the node must be a root).
    void Start() override;
};
