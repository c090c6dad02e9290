// What the simulation takes from the components' plain fields (mass, gravity,
// drag, frozen axes, continuous collision, bounciness, friction), applied to the
// Bullet object only when changed since it was last given them, and the
// object's flags for how it moves.
#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

Settings WantedSettings(const PhysicsBody& b) {
    Settings want;
    want.dynamic = b.simulatedDynamic();
    if (want.dynamic) {
        const Rigidbody& rb = *b.rb;
        want.mass = rb.mass;
        want.gravity = rb.useGravity;
        want.drag = rb.drag;
        want.angularDrag = rb.angularDrag;
        want.constraints = rb.constraints;
        want.continuous = rb.continuousCollision;
    }
    for (const Slot& s : b.slots) {
        want.bounciness = std::max(want.bounciness, s.collider->bounciness);
        want.friction = std::max(want.friction, s.collider->friction);
    }
    return want;
}

void SetMass(PhysicsBody& b, float wanted) {
    float mass = wanted;
    if (!(mass > 0.f) || !std::isfinite(mass)) {
        LogError("Rigidbody on '", b.node->name, "': mass ", wanted, " is not positive; using 1");
        mass = 1.f;
    }
    btVector3 inertia(0, 0, 0);
    if (!b.slots.empty()) b.shape()->calculateLocalInertia(mass, inertia);
    b.object->setMassProps(mass, inertia);
    b.object->updateInertiaTensor();
}

// Gravity per body: the world's, or none.
void SetGravity(btRigidBody& o, bool pulled, const Vec3& gravity) {
    if (pulled) {
        o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(ToBt(gravity));
    } else {
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
    }
}

void SetFrozenAxes(btRigidBody& o, uint32_t constraints) {
    auto free = [&](uint32_t bit) { return (constraints & bit) ? btScalar(0) : btScalar(1); };
    o.setLinearFactor(btVector3(free(Rigidbody::kFreezePositionX), free(Rigidbody::kFreezePositionY),
                                free(Rigidbody::kFreezePositionZ)));
    o.setAngularFactor(btVector3(free(Rigidbody::kFreezeRotationX), free(Rigidbody::kFreezeRotationY),
                                 free(Rigidbody::kFreezeRotationZ)));
    // Bullet applies the factors to forces and contacts only; frozen axes lose their speed here.
    o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
    o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
}

void ApplyDynamic(PhysicsBody& b, const Settings& want, const Vec3& gravity) {
    btRigidBody& o = *b.object;
    SetMass(b, want.mass);
    SetGravity(o, want.gravity, gravity);
    o.setDamping(std::clamp(want.drag, 0.f, 1.f), std::clamp(want.angularDrag, 0.f, 1.f));
    SetFrozenAxes(o, want.constraints);
    // Bullet's own CCD sweeps a sphere and needs a convex shape; our sweeps cover the rest.
    bool ccd = want.continuous && !b.compound && !b.slots.empty();
    o.setCcdMotionThreshold(ccd ? b.thinnest : 0.f);
    o.setCcdSweptSphereRadius(ccd ? 0.8f * b.thinnest : 0.f);
    if (b.inWorld) o.activate(true);
}

void ApplyUnmoved(btRigidBody& o) {
    o.setMassProps(0.f, btVector3(0, 0, 0));
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0, 0, 0));
    o.setCcdMotionThreshold(0.f);
}

}  // namespace

// Gives the simulation the components' fields, when they changed since last time.
void PhysicsWorld::Impl::ApplySettings(PhysicsBody& b) {
    Settings want = WantedSettings(b);
    if (b.settings && *b.settings == want) return;
    b.settings = want;

    btRigidBody& o = *b.object;
    if (want.dynamic)
        ApplyDynamic(b, want, gravity);
    else
        ApplyUnmoved(o);
    o.setRestitution(std::clamp(want.bounciness, 0.f, 1.f));
    o.setFriction(std::max(want.friction, 0.f));
    ApplyFlags(b);  // setMassProps touches the static flag
}

void PhysicsWorld::Impl::ApplyFlags(PhysicsBody& b) {
    btRigidBody& o = *b.object;
    int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.driven)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (b.motion == Motion::Static)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.trigger || b.slots.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // A kinematic body that deactivates stops following its node.
    if (b.driven) {
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.motion == Motion::Dynamic && o.getActivationState() == DISABLE_DEACTIVATION) {
        o.forceActivationState(ACTIVE_TAG);
        o.setDeactivationTime(0);
    }
}

}  // namespace engine
