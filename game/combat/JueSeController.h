#pragma once
// Inside each outfit model (the model's Character refers to it): holds the current shield and carries two
// test actions: the key Z makes the warrior throw (built with the test controls only), and Test launches the
// shield straight up and starts the controller's enemy camera tour.
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class JueSeController : public engine::Component {
public:
    engine::Ref<engine::Node> shield;  ///< the current shield model

    void SetShield(engine::Node* newShield) { shield = newShield; }
    /// Lets go of the shield, launches it upwards at 30 units per second, and starts the game controller's
    /// camera switch (its enemy tour). Nothing in the game calls it; the picture tool's "tour" does.
    void Test();

#if BULWARK_TEST_CONTROLS
    void Update() override;
#endif
};
