#pragma once
// Moves its node slowly along x in game time and brings it back in from the other side (the clouds).
#include "engine/scene/Component.h"

class Drift : public engine::Component {
public:
    float speed = 0.3f;  ///< scene units per second along x
    float minX = -40.f;  ///< the node re-enters here when it passes maxX (and the other way round)
    float maxX = 40.f;

    void Update() override;
};
