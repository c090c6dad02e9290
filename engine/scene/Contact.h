#pragma once
// What a component hears when the physics step reports a new contact.
#include "engine/math/Math.h"

namespace engine {

class Node;
class Component;

/// A collision that began in the last physics step.
struct Collision {
    Node* other = nullptr;          ///< the node of the other collider
    Component* collider = nullptr;  ///< the other collider component
    Vec3 point{0.f};                ///< the first contact point, world space
    Vec3 normal{0.f};               ///< contact normal, pointing from the other body to this one
    Vec3 velocity{0.f};             ///< this body's velocity after the step
    Vec3 relativeVelocity{0.f};     ///< this body's velocity minus the other's, after the step
};

/// A trigger overlap that began in the last physics step.
struct TriggerContact {
    Node* other = nullptr;
    Component* collider = nullptr;
};

}  // namespace engine
