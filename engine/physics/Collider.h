#pragma once
// The base of the collision shapes (BoxCollider, SphereCollider, CapsuleCollider).
//
// A collider on a node with a Rigidbody, or below one, is part of that body:
// several colliders of one Rigidbody combine into one compound body, and
// events and ray hits name the Rigidbody's node. A collider without a
// Rigidbody is static; once its node moves it turns kinematic and follows the
// node every step, so that a moved trigger still reports.
//
// The fields are read before every physics step and ray cast: changing a
// size, centre or isTrigger rebuilds the shape then. Disabling the component
// (or deactivating or destroying its node) takes it out of the simulation.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

/// A collider's primitive in world units (node scale applied).
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};  ///< box
    float radius = 0.5f;     ///< sphere and capsule
    float halfHeight = 0.f;  ///< capsule: half the distance between the centres of its caps
    int axis = 1;            ///< capsule: 0 x, 1 y, 2 z (node local)
    Vec3 center{0.f};        ///< in the node's local space, before scaling
    bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
public:
    ~Collider() override;

    /// Reports OnTriggerEnter instead of colliding; ray casts pass through triggers.
    bool isTrigger = false;
    /// Centre of the shape in the node's local space (scaled with the node).
    Vec3 center{0.f};
    /// Restitution of impacts, 0 (the normal part of the speed is lost) to 1; the bouncier side counts.
    float bounciness = 0.f;
    /// Coulomb friction; the two sides multiply (typical 0.5).
    float friction = 0.5f;

    /// The primitive for a node whose world scale is `scale` (absolute values).
    virtual ShapeDesc Describe(const Vec3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    bool registered_ = false;
};

}  // namespace engine
