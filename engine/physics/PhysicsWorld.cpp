// The physics service itself: the Bullet world's setup, the order of one fixed
// step, and the public calls, which hand over to PhysicsWorld::Impl (the files
// that hold its other parts are listed in BulletWorld.h).
#include "engine/physics/PhysicsWorld.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

// The bouncier side of a contact counts, so that a bouncy arrow bounces off a dull shield.
btScalar BouncierRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

btRigidBody* ObjectOf(const PhysicsBody* body) { return body ? body->object.get() : nullptr; }

}  // namespace

// [SECTION] the world

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : self(owner) {
    layerRows.fill(0xFFFFFFFFu);
    filter.rows = &layerRows;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Static colliders keep their boxes; moved ones turn kinematic (always active).
    world.setForceUpdateAllAabbs(false);
    gCalculateCombinedRestitutionCallback = &BouncierRestitution;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies) TakeOut(*b);
    bodies.clear();
}

// [SECTION] the step

void PhysicsWorld::Impl::Step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    if (!adopted) Adopt();
    Prepare(true);
    world.stepSimulation(dt, 0, dt);
    ++steps;
    // The contacts the step's solver worked with (found as the step began, with
    // kinematic bodies already at their new poses), then those the sweeps find.
    touches.clear();
    GatherManifolds();
    Sweep(dt);
    WriteBack();
    FindBegun();
    for (auto& b : bodies)
        if (b->inWorld) b->start = b->object->getWorldTransform();
    if (began.empty()) return;
    delivering.swap(began);
    DeliverContacts(delivering);
    delivering.clear();
}

// [SECTION] the facade

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the service must not call back into it.
    for (Collider* c : impl_->colliders) {
        c->physics_ = nullptr;
        c->body_ = nullptr;
        c->registered_ = false;
    }
    for (Rigidbody* rb : impl_->rigidbodies) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->registered_ = false;
    }
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
    if (!Finite(g)) {
        LogError("SetGravity: not a finite vector");
        return;
    }
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
}

// The nearest of the hits, the first found among equals (the order RaycastAll keeps); the hits go into the
// world's scratch, so that a cast allocates nothing once it has grown.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
    std::vector<RaycastHit>& hits = impl_->rayHits;
    impl_->CastRay(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide, hits);
    if (hits.empty()) return false;
    const RaycastHit* nearest = &hits.front();
    for (const RaycastHit& h : hits)
        if (h.distance < nearest->distance) nearest = &h;
    hit = *nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    impl_->CastRay(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::Add(Collider* c) { impl_->Add(c); }
void PhysicsWorld::Remove(Collider* c) { impl_->Remove(c); }
void PhysicsWorld::Add(Rigidbody* rb) { impl_->Add(rb); }
void PhysicsWorld::Remove(Rigidbody* rb) { impl_->Remove(rb); }

Vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    btRigidBody* o = ObjectOf(rb.body_);
    return o ? ToVec(o->getLinearVelocity()) : rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, const Vec3& v) {
    btRigidBody* o = ObjectOf(rb.body_);
    if (!o) {
        rb.velocity_ = v;
        return;
    }
    if (!rb.body_->simulatedDynamic()) {
        rb.velocity_ = v;  // a kinematic body moves with its node; kept for when it is let go
        return;
    }
    o->setLinearVelocity(ToBt(v) * o->getLinearFactor());
    o->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
    btRigidBody* o = ObjectOf(rb.body_);
    return o ? ToVec(o->getAngularVelocity()) : rb.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, const Vec3& w) {
    btRigidBody* o = ObjectOf(rb.body_);
    if (!o) {
        rb.angularVelocity_ = w;
        return;
    }
    if (!rb.body_->simulatedDynamic()) {
        rb.angularVelocity_ = w;
        return;
    }
    o->setAngularVelocity(ToBt(w) * o->getAngularFactor());
    o->activate(true);
}

void PhysicsWorld::AddForce(Rigidbody& rb, const Vec3& force, Rigidbody::ForceMode mode) {
    btRigidBody* o = ObjectOf(rb.body_);
    if (!o || !rb.body_->simulatedDynamic() || !Finite(force)) return;
    btScalar mass = o->getMass();
    switch (mode) {
        case Rigidbody::ForceMode::Force:
            o->applyCentralForce(ToBt(force));
            break;
        case Rigidbody::ForceMode::Acceleration:
            o->applyCentralForce(ToBt(force) * mass);
            break;
        case Rigidbody::ForceMode::Impulse:
            o->applyCentralImpulse(ToBt(force));
            break;
        case Rigidbody::ForceMode::VelocityChange:
            o->setLinearVelocity(o->getLinearVelocity() + ToBt(force) * o->getLinearFactor());
            break;
    }
    o->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    btRigidBody* o = ObjectOf(rb.body_);
    return o && o->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (btRigidBody* o = ObjectOf(rb.body_)) o->activate(true);
}

}  // namespace engine
