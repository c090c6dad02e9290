// Building bodies: what each body is from its components, its shapes from the
// colliders' descriptions (clamped to what the simulation can use), the Bullet
// object, and putting it into or out of the Bullet world.
#include <LinearMath/btTransformUtil.h>

#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

// Shapes are never thinner than this (half extent or radius).
constexpr float kMinHalfExtent = 5e-4f;

// Clamps sizes into what the simulation can use; logs what it had to change.
ShapeDesc Usable(const ShapeDesc& raw, const Collider& c) {
    ShapeDesc d = raw;
    bool bad = !Finite(d.halfExtents) || !std::isfinite(d.radius) || !std::isfinite(d.halfHeight) || !Finite(d.center);
    if (bad) {
        LogError("collider on '", c.node().name, "': size is not a finite number; using a unit shape");
        d = ShapeDesc{raw.kind};
        return d;
    }
    d.halfExtents = glm::max(d.halfExtents, Vec3(kMinHalfExtent));
    d.radius = std::max(d.radius, kMinHalfExtent);
    d.halfHeight = std::max(d.halfHeight, 0.f);
    return d;
}

std::unique_ptr<btConvexShape> MakeShape(const ShapeDesc& d) {
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
            // Bullet's box keeps its margin inside the half extents; thin boxes need a thin margin.
            box->setMargin(std::min(btScalar(0.04), btScalar(0.2) * Thinnest(d)));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case ShapeDesc::Kind::Capsule:
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, 2.f * d.halfHeight);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, 2.f * d.halfHeight);
            return std::make_unique<btCapsuleShape>(d.radius, 2.f * d.halfHeight);
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// What the body is, from its components: which nodes it answers to, how it moves.
void TakeRoles(PhysicsBody& b) {
    b.node = b.rb ? &b.rb->node() : &b.own->node();
    b.frame = b.own ? &b.own->node() : &b.rb->node();
    b.trigger = b.own && b.own->isTrigger;
    if (b.rb)
        b.motion = b.rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    else if (b.motion == Motion::Dynamic)
        b.motion = Motion::Static;
    b.driven = b.motion == Motion::Kinematic || (b.rb && b.own);
    b.layer = b.node->layer;
}

// Makes the Bullet object (or gives the existing one its new shape) and puts it
// at `pose`; returns whether it was made now.
bool SetUpObject(PhysicsBody& b, const Pose& pose) {
    btTransform t = ToBt(pose);
    bool first = !b.object;
    if (first) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.shape());
        b.object = std::make_unique<btRigidBody>(info);
        b.object->setUserPointer(&b);
        b.start = t;
    } else {
        b.object->setCollisionShape(b.shape());
    }
    b.object->setWorldTransform(t);
    // A driven body keeps its last pose as the start of its motion: Bullet's
    // kinematic velocity comes from it (a static collider that just moved).
    if (first || !b.driven) b.object->setInterpolationWorldTransform(t);
    b.nodePose = pose;
    return first;
}

}  // namespace

void PhysicsWorld::Impl::Rebuild(PhysicsBody& b) {
    TakeOut(b);
    b.dirty = false;
    Motion was = b.motion;
    TakeRoles(b);
    Pose pose = PoseOf(*b.frame);
    BuildShapes(b);
    bool first = SetUpObject(b, pose);
    b.settings.reset();
    ApplySettings(b);
    // A new body, or a kinematic one let go, starts with the motion given to it
    // meanwhile (none: it falls from rest).
    if (b.simulatedDynamic() && (first || was != Motion::Dynamic)) StartMotion(b);
    PutIn(b);
}

// Hands the motion kept on the Rigidbody (given while it had no dynamic body) to the simulation.
void PhysicsWorld::Impl::StartMotion(PhysicsBody& b) {
    Rigidbody& rb = *b.rb;
    b.object->setLinearVelocity(ToBt(rb.velocity_) * b.object->getLinearFactor());
    b.object->setAngularVelocity(ToBt(rb.angularVelocity_) * b.object->getAngularFactor());
    b.object->applyCentralForce(ToBt(rb.force_));
    rb.velocity_ = rb.angularVelocity_ = rb.force_ = Vec3(0.f);
}

// The collider's pose in the body's frame (centre, scale and child nodes
// included), from the local transforms between the two nodes: exact, so an
// unchanged offset compares equal however the body moves.
btTransform PhysicsWorld::Impl::LocalOf(const Slot& s, const Node& frameNode) const {
    Vec3 p = s.used.center;
    Quat q = IdentityQuat();
    for (const Node* x = &s.collider->node(); x && x != &frameNode; x = x->parent()) {
        p = x->localPosition + x->localRotation * (x->localScale * p);
        q = x->localRotation * q;
    }
    p *= frameNode.lossyScale();
    return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

void PhysicsWorld::Impl::BuildShapes(PhysicsBody& b) {
    b.compound.reset();
    b.thinnest = b.slots.empty() ? 0.f : INFINITY;
    b.reach = 0.f;
    bool single = b.slots.size() == 1;
    for (Slot& s : b.slots) {
        Node& n = s.collider->node();
        s.desc = s.collider->Describe(glm::abs(n.lossyScale()));
        s.used = Usable(s.desc, *s.collider);
        s.shape = MakeShape(s.used);
        s.local = LocalOf(s, *b.frame);
        btVector3 axis;
        btScalar angle = 0;
        btTransformUtil::calculateDiffAxisAngleQuaternion(btQuaternion::getIdentity(), s.local.getRotation(), axis,
                                                          angle);
        if (s.local.getOrigin().length() > 1e-6f || std::abs(angle) > 1e-6f) single = false;
        b.thinnest = std::min(b.thinnest, Thinnest(s.used));
        b.reach = std::max(b.reach, s.local.getOrigin().length() + Reach(s.used));
    }
    if (single) {
        b.slots[0].local = btTransform::getIdentity();
    } else if (!b.slots.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.slots.size()));
        for (Slot& s : b.slots) b.compound->addChildShape(s.local, s.shape.get());
    }
}

void PhysicsWorld::Impl::PutIn(PhysicsBody& b) {
    if (b.inWorld || !b.object) return;
    world.addRigidBody(b.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    if (b.simulatedDynamic()) return;
    // Wake sleeping bodies around a new static or kinematic collider, so that a
    // trigger switched on around a resting body reports it.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (PhysicsBody* other = BodyOf(o); other && other->simulatedDynamic()) o->activate(true);
            return true;
        }
    } waker;
    const btBroadphaseProxy* h = b.object->getBroadphaseHandle();
    broadphase.aabbTest(h->m_aabbMin, h->m_aabbMax, waker);
}

void PhysicsWorld::Impl::TakeOut(PhysicsBody& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.object.get());
    b.inWorld = false;
}

}  // namespace engine
