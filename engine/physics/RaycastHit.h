#pragma once
// What a ray cast reports.
#include "engine/math/Math.h"

namespace engine {

class Node;
class Collider;
class Rigidbody;

struct RaycastHit {
    Node* node = nullptr;            ///< the node of the Rigidbody the collider belongs to, else the collider's
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< its Rigidbody, or null for a static collider
    Vec3 point{0.f};                 ///< where the ray enters the collider, world space
    Vec3 normal{0.f};                ///< unit surface normal there, facing the ray's origin side
    float distance = 0.f;            ///< from the ray's origin to the point
};

}  // namespace engine
