#pragma once
// Inside each outfit model (the model's Character refers to it): holds the current shield and carries two
// test actions: the key Z makes the warrior throw, and Test launches the shield straight up.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class JueSeController : public engine::Component {
public:
    engine::Ref<engine::Node> shield;  ///< the current shield model

    void SetShield(engine::Node* newShield) { shield = newShield; }
    /// Lets go of the shield and launches it upwards at 30 units per second.
    void Test();

    void Update() override;
};
