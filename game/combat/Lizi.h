#pragma once
// On a particle effect object: plays the effect once and removes the object when it has finished.
#include "engine/scene/Component.h"

class Lizi : public engine::Component {
public:
    void Awake() override;
};
