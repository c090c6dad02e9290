#pragma once
// Delivery of the contact pairs that began in a physics step. The step gathers
// them first and delivers afterwards, so that a handler may destroy nodes or
// switch colliders without upsetting the simulation.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Node;
class Component;

/// One pair that began touching: sides a and b, each a node and a collider.
struct BeganContact {
    bool trigger = false;
    Node* nodeA = nullptr;
    Component* colliderA = nullptr;
    Node* nodeB = nullptr;
    Component* colliderB = nullptr;
    Vec3 point{0.f};      ///< world space
    Vec3 normal{0.f};     ///< unit, from b towards a
    Vec3 velocityA{0.f};  ///< after the step
    Vec3 velocityB{0.f};
};

/// Calls OnCollisionEnter or OnTriggerEnter on the active, enabled components of
/// both nodes, in list order, a before b; nodes destroyed in the meantime hear nothing.
void DeliverContacts(const std::vector<BeganContact>& contacts);

}  // namespace engine
