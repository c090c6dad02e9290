#pragma once
// The physics service: rigid bodies, colliders, triggers, contact events and
// ray casts, behind engine words.
//
//   auto& physics = world.AddService<PhysicsWorld>();
//   node->AddComponent<Rigidbody>(0.1f);
//   node->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.8f));
//
// Each fixed step (FixedStep, called by the World after FixedUpdate):
//   1. colliders and bodies switched on, off or changed since the last step are
//      built or removed; kinematic bodies and colliders on moved nodes take their
//      node's world pose; dynamic bodies whose node was moved by code are moved there
//   2. one simulation step of exactly dt (no sub-steps); its contacts are those
//      found as it began, with kinematic bodies already at their new poses
//   3. the paths of dynamic bodies with continuousCollision are swept against
//      kinematic colliders (both motions at once, so a swinging shield is met
//      wherever it is during the step) and, when fast, against static ones; the
//      first impact moves the body back to the contact, carried along with what
//      it hit, and answers like a collision; triggers crossed on the way report
//   4. dynamic bodies write their world pose to their nodes
//   5. contact pairs that began in this step are reported, after the step, to every
//      active component of both nodes (the Rigidbody's node for its colliders):
//      OnCollisionEnter for two solid colliders,
//      OnTriggerEnter when one side is a trigger. A pair reports once until it
//      separates. Handlers may destroy nodes and change bodies; events for nodes
//      destroyed meanwhile are skipped.
//
// Pairing: dynamic bodies meet everything; kinematic bodies and static colliders
// meet each other only through a trigger; two static colliders never meet.
// On top of that the layer collision matrix (node layers; all pairs by default).
// Ray casts and the fields of the components see changes made since the last
// step at once: nodes moved by code, colliders switched off.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Service.h"

namespace engine {

class Collider;
class Rigidbody;
struct PhysicsBody;

/// A layer mask that takes every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// Whether a ray cast meets trigger colliders: by default it passes through them (a projectile's or a
/// body's trigger volume is no surface), but a query may aim at them (the throw line aims at the squad's
/// trigger shapes).
enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One step of `dt` seconds (the World's fixed step, 0.02), then the contact events.
    void FixedStep(float dt) override;

    /// Units per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    /// Whether bodies on layers a and b (0..31) may touch; all pairs do by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    /// The nearest collider along the ray. `direction` need not be unit length;
    /// `maxDistance` may be infinity. Only colliders whose node layer is in
    /// `layerMask` (bit 1 << layer) count; triggers only with QueryTriggers::Collide;
    /// never a collider that holds the origin. Fills `hit` and returns true on a hit.
    /// Allocates nothing once the world's scratch has grown to the colliders along the ray.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
                 QueryTriggers triggers = QueryTriggers::Ignore);
    /// Every collider along the ray, nearest first (the same rules).
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    /// Steps taken so far.
    long long stepCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    Vec3 Velocity(const Rigidbody& rb) const;
    void SetVelocity(Rigidbody& rb, const Vec3& v);
    Vec3 AngularVelocity(const Rigidbody& rb) const;
    void SetAngularVelocity(Rigidbody& rb, const Vec3& w);
    void AddForce(Rigidbody& rb, const Vec3& force, Rigidbody::ForceMode mode);
    bool IsSleeping(const Rigidbody& rb) const;
    void WakeUp(Rigidbody& rb);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
