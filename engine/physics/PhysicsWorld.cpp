#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/RayShapes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

// Index
//   [SECTION] conversions and constants
//   [SECTION] body records
//   [SECTION] pairing rules
//   [SECTION] the world
//   [SECTION] registration
//   [SECTION] placing colliders in bodies
//   [SECTION] building bodies
//   [SECTION] following nodes
//   [SECTION] the step
//   [SECTION] sweeps
//   [SECTION] contacts
//   [SECTION] ray casts
//   [SECTION] the facade

namespace engine {

// [SECTION] conversions and constants

namespace {

// Solid pairs whose closest manifold point is at most this far apart touch
// (Bullet keeps points a little beyond contact); trigger pairs must overlap.
constexpr float kTouchDistance = 0.01f;
// A swept hit leaves the body this far short of the surface it struck.
constexpr float kSweepGap = 0.002f;
// An "infinite" ray stops here.
constexpr float kMaxRayLength = 1e5f;
// Shapes are never thinner than this (half extent or radius).
constexpr float kMinHalfExtent = 5e-4f;
// A swept hit this early counts only if the bodies approach: otherwise they were resting together.
constexpr float kRestingFraction = 1e-4f;

struct Pose {
    Vec3 p{0.f};
    Quat q{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose&) const = default;
};

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.q), ToBt(p.p)); }

Pose PoseOf(const Node& n) { return Pose{n.position(), n.rotation()}; }

uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The bouncier side of a contact counts, so that a bouncy arrow bounces off a dull shield.
btScalar BouncierRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Bitwise, so that a NaN size (logged once when built) does not look changed at every step.
bool SameDesc(const ShapeDesc& a, const ShapeDesc& b) {
    static_assert(sizeof(ShapeDesc) == 10 * 4, "ShapeDesc is compared bitwise: no padding");
    return std::memcmp(&a, &b, sizeof(ShapeDesc)) == 0;
}

float Thinnest(const ShapeDesc& d) {
    if (d.kind == ShapeDesc::Kind::Box) return std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
    return d.radius;
}

float Reach(const ShapeDesc& d) {
    if (d.kind == ShapeDesc::Kind::Box) return glm::length(d.halfExtents);
    return d.radius + d.halfHeight;
}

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

// The angle in radians turned between two poses.
float Turn(const btTransform& a, const btTransform& b) {
    btVector3 axis;
    btScalar angle = 0;
    btTransformUtil::calculateDiffAxisAngleQuaternion(a.getRotation(), b.getRotation(), axis, angle);
    return std::abs(angle);
}

// How far any point of a body of bounding radius `reach` moved between two poses (a bound).
float Travel(const btTransform& a, const btTransform& b, float reach) {
    return (b.getOrigin() - a.getOrigin()).length() + Turn(a, b) * reach;
}

}  // namespace

// [SECTION] body records

namespace {

enum class Motion { Dynamic, Kinematic, Static };

// One collider inside a body.
struct Slot {
    Collider* collider = nullptr;
    ShapeDesc desc;                                  // as the collider described itself (to see changes)
    ShapeDesc used;                                  // as simulated
    btTransform local = btTransform::getIdentity();  // in the body's frame
    std::unique_ptr<btConvexShape> shape;
};

Slot SlotFor(Collider* c) {
    Slot s;
    s.collider = c;
    return s;
}

// What was last given to the simulation, to see changes of the components' fields.
struct Settings {
    bool dynamic = false;
    float mass = 0.f;
    bool gravity = false;
    float drag = 0.f;
    float angularDrag = 0.f;
    uint32_t constraints = 0;
    bool continuous = false;
    float bounciness = 0.f;
    float friction = 0.f;
    bool operator==(const Settings&) const = default;
};

}  // namespace

// One simulated object: the solid colliders of a Rigidbody (compound when
// needed), or one collider of its own (static, kinematic, or a trigger riding
// on its Rigidbody).
struct PhysicsBody {
    uint32_t id = 0;          // creation order: pairs and ties sort by it
    Rigidbody* rb = nullptr;  // the Rigidbody it belongs to, or null
    Collider* own = nullptr;  // set for a body made of one collider of its own
    Node* node = nullptr;     // hears the events and is named by hits
    Node* frame = nullptr;    // whose world pose the body takes
    Motion motion = Motion::Static;
    bool driven = false;  // posed from its frame node, not by forces
    bool trigger = false;
    bool inWorld = false;
    bool dirty = true;  // to build before the next step or query
    int layer = 0;
    std::vector<Slot> slots;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> object;
    Pose nodePose;                                   // the frame's pose when last taken or written
    btTransform start = btTransform::getIdentity();  // pose at the end of the last step
    float thinnest = 0.f;                            // smallest half extent of its shapes
    float reach = 0.f;                               // bounding radius about its origin
    std::optional<Settings> settings;

    btCollisionShape* shape() {
        if (compound) return compound.get();
        return slots.empty() ? static_cast<btCollisionShape*>(&empty) : slots[0].shape.get();
    }
    bool simulatedDynamic() const { return motion == Motion::Dynamic && !driven; }
};

namespace {

PhysicsBody* BodyOf(const btCollisionObject* o) { return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr; }

PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
    return BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

Component* ColliderOf(const PhysicsBody& b, int index) {
    if (b.own) return b.own;
    if (b.slots.empty()) return nullptr;
    if (b.compound && index >= 0 && index < static_cast<int>(b.slots.size())) return b.slots[index].collider;
    return b.slots[0].collider;
}

// [SECTION] pairing rules

using LayerRows = std::array<uint32_t, 32>;

// Dynamic bodies meet everything; kinematic and static ones meet each other
// only through a trigger (Bullet's own default would never pair a kinematic
// shield with a static trigger); two static colliders never meet; the parts of
// one Rigidbody never meet each other.
bool MayPair(const PhysicsBody* a, const PhysicsBody* b, const LayerRows& rows) {
    if (!a || !b || a == b) return false;
    if (a->rb && a->rb == b->rb) return false;
    if (a->slots.empty() || b->slots.empty()) return false;
    if (!(rows[a->layer & 31] & LayerBit(b->layer))) return false;
    if (a->motion == Motion::Dynamic || b->motion == Motion::Dynamic) return true;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    return a->trigger || b->trigger;
}

// Bullet asks this for every new broadphase pair; its CCD asks it too.
struct PairFilter : btOverlapFilterCallback {
    const LayerRows* rows = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return MayPair(BodyOf(p0), BodyOf(p1), *rows);
    }
};

struct BodyCollector : btBroadphaseRayCallback {
    std::vector<PhysicsBody*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* b = BodyOf(proxy)) out->push_back(b);
        return true;
    }
};

// A hit found by sweeping a body's path in the last step.
struct SweepHit {
    PhysicsBody* target = nullptr;
    int slot = 0;
    int targetSlot = 0;
    btScalar fraction = 2;
    btVector3 normal{0, 0, 0};  // from the target towards the body
    btVector3 point{0, 0, 0};
};

// A pair touching after the step.
struct PairTouch {
    PhysicsBody* a = nullptr;  // the lower id
    PhysicsBody* b = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};  // from b towards a
    int indexA = -1;
    int indexB = -1;
    uint64_t key = 0;
};

PairTouch MakeTouch(PhysicsBody* a, PhysicsBody* b, const btVector3& point, const btVector3& normalFromB, int ia,
                    int ib) {
    PairTouch t{a, b, point, normalFromB, ia, ib, 0};
    if (a->id > b->id) {
        std::swap(t.a, t.b);
        std::swap(t.indexA, t.indexB);
        t.normal = -t.normal;
    }
    t.key = (static_cast<uint64_t>(t.a->id) << 32) | t.b->id;
    return t;
}

}  // namespace

// [SECTION] the world

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // registration
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Adopt();
    // placing and building
    Rigidbody* OwnerOf(const Collider& c) const;
    bool PlacedRight(const Collider& c) const;
    void Place();
    PhysicsBody* NewBody(Rigidbody* rb, Collider* own);
    void Detach(Collider& c);
    void DestroyBody(PhysicsBody& b);
    void Rebuild(PhysicsBody& b);
    void BuildShapes(PhysicsBody& b);
    btTransform LocalOf(const Slot& s, const Node& frameNode) const;
    void ApplyFlags(PhysicsBody& b);
    void ApplySettings(PhysicsBody& b);
    void PutIn(PhysicsBody& b);
    void TakeOut(PhysicsBody& b);
    // following nodes and stepping
    void Validate();
    void Follow(PhysicsBody& b, bool stepping);
    void Prepare(bool stepping);
    void Step(float dt);
    void WriteBack();
    // sweeps
    void Sweep(float dt);
    void SweepBody(PhysicsBody& b, float dt);
    btScalar Distance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb);
    void Cast(PhysicsBody& b, const btTransform& a0, const btTransform& a1, PhysicsBody& k, const btTransform& k0,
              const btTransform& k1, float dt, SweepHit& solid);
    bool Approaching(PhysicsBody& b, const SweepHit& h, const btTransform& k0, const btTransform& k1, float dt) const;
    void Impact(PhysicsBody& b, const SweepHit& h, const btTransform& a0, const btTransform& a1, const btTransform& k0,
                const btTransform& k1, float dt);
    // contacts and queries
    void GatherManifolds();
    void FindBegun();
    Vec3 VelocityOf(const PhysicsBody& b) const;
    void CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                 std::vector<RaycastHit>& out);

    PhysicsWorld& self;
    PairFilter filter;  // before the world, which points to it
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;

    Vec3 gravity{0.f, -9.81f, 0.f};
    LayerRows layerRows;
    std::vector<Collider*> colliders;                  // registered, in order
    std::vector<Rigidbody*> rigidbodies;               // registered, in order
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // creation order
    uint32_t nextId = 1;
    bool placementDirty = false;
    bool filterDirty = false;
    bool adopted = false;
    long long steps = 0;

    // Scratch kept between steps to avoid allocating in the step.
    std::vector<PhysicsBody*> targets;
    std::vector<PhysicsBody*> found;
    std::vector<SweepHit> triggerHits;
    std::vector<PairTouch> touches;
    std::vector<uint64_t> touching;  // keys of the pairs touching after the last step, sorted
    std::vector<uint64_t> nextTouching;
    std::vector<BeganContact> began;
    std::vector<BeganContact> delivering;
};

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

// [SECTION] registration

void PhysicsWorld::Impl::Add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders.push_back(c);
    placementDirty = true;
}

void PhysicsWorld::Impl::Remove(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    std::erase(colliders, c);
    Detach(*c);  // at once: the component may be freed right after
    placementDirty = true;
}

void PhysicsWorld::Impl::Add(Rigidbody* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    rigidbodies.push_back(rb);
    placementDirty = true;
}

void PhysicsWorld::Impl::Remove(Rigidbody* rb) {
    if (!rb->registered_) return;
    rb->registered_ = false;
    std::erase(rigidbodies, rb);
    if (rb->body_) DestroyBody(*rb->body_);
    // Triggers that rode on it look for a new home at the next placement.
    for (size_t i = bodies.size(); i-- > 0;)
        if (i < bodies.size() && bodies[i]->rb == rb) DestroyBody(*bodies[i]);
    placementDirty = true;
}

// Components that woke before this service was added to their World.
void PhysicsWorld::Impl::Adopt() {
    adopted = true;
    World* w = World::current();
    if (!w) return;
    for (Rigidbody* rb : w->FindComponents<Rigidbody>())
        if (!rb->physics_ && rb->isActiveAndEnabled()) {
            rb->physics_ = &self;
            Add(rb);
        }
    for (Collider* c : w->FindComponents<Collider>())
        if (!c->physics_ && c->isActiveAndEnabled()) {
            c->physics_ = &self;
            Add(c);
        }
}

// [SECTION] placing colliders in bodies

// The nearest simulated Rigidbody on the collider's node or above it.
Rigidbody* PhysicsWorld::Impl::OwnerOf(const Collider& c) const {
    for (const Node* n = &c.node(); n; n = n->parent())
        for (auto& comp : n->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                rb && rb->registered_ && rb->physics_ == &self && !rb->destroyed())
                return rb;
    return nullptr;
}

bool PhysicsWorld::Impl::PlacedRight(const Collider& c) const {
    if (c.destroyed()) return c.body_ == nullptr;
    Rigidbody* owner = OwnerOf(c);
    if (owner && !c.isTrigger) return owner->body_ && c.body_ == owner->body_;
    return c.body_ && c.body_->own == &c && c.body_->rb == owner;
}

void PhysicsWorld::Impl::Place() {
    for (Rigidbody* rb : rigidbodies) {
        if (rb->destroyed()) {
            if (rb->body_) DestroyBody(*rb->body_);
        } else if (!rb->body_) {
            rb->body_ = NewBody(rb, nullptr);
        }
    }
    for (Collider* c : colliders) {
        if (PlacedRight(*c)) continue;
        Detach(*c);
        if (c->destroyed()) continue;
        Rigidbody* owner = OwnerOf(*c);
        if (owner && !c->isTrigger) {
            PhysicsBody& b = *owner->body_;
            TakeOut(b);
            b.slots.push_back(SlotFor(c));
            b.dirty = true;
            c->body_ = &b;
        } else {
            c->body_ = NewBody(owner, c);
        }
    }
    placementDirty = false;
}

PhysicsBody* PhysicsWorld::Impl::NewBody(Rigidbody* rb, Collider* own) {
    auto b = std::make_unique<PhysicsBody>();
    b->id = nextId++;
    b->rb = rb;
    b->own = own;
    if (own) b->slots.push_back(SlotFor(own));
    bodies.push_back(std::move(b));
    return bodies.back().get();
}

void PhysicsWorld::Impl::Detach(Collider& c) {
    PhysicsBody* b = c.body_;
    if (!b) return;
    c.body_ = nullptr;
    if (b->own == &c) {
        TakeOut(*b);  // before its shape goes
        b->own = nullptr;
        b->slots.clear();
        DestroyBody(*b);
        return;
    }
    TakeOut(*b);  // before its shape goes
    std::erase_if(b->slots, [&c](const Slot& s) { return s.collider == &c; });
    b->dirty = true;
}

void PhysicsWorld::Impl::DestroyBody(PhysicsBody& b) {
    TakeOut(b);
    for (auto& s : b.slots)
        if (s.collider && s.collider->body_ == &b) s.collider->body_ = nullptr;
    if (b.own && b.own->body_ == &b) b.own->body_ = nullptr;
    if (b.rb && b.rb->body_ == &b) {
        // Keep the motion for when the body comes back (re-enabled or re-activated).
        if (b.object && b.simulatedDynamic()) {
            b.rb->velocity_ = ToVec(b.object->getLinearVelocity());
            b.rb->angularVelocity_ = ToVec(b.object->getAngularVelocity());
        }
        b.rb->body_ = nullptr;
    }
    placementDirty = true;
    std::erase_if(bodies, [&b](const std::unique_ptr<PhysicsBody>& p) { return p.get() == &b; });
}

// [SECTION] building bodies

void PhysicsWorld::Impl::Rebuild(PhysicsBody& b) {
    TakeOut(b);
    b.dirty = false;
    b.node = b.rb ? &b.rb->node() : &b.own->node();
    b.frame = b.own ? &b.own->node() : &b.rb->node();
    b.trigger = b.own && b.own->isTrigger;
    Motion was = b.motion;
    if (b.rb)
        b.motion = b.rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    else if (b.motion == Motion::Dynamic)
        b.motion = Motion::Static;
    b.driven = b.motion == Motion::Kinematic || (b.rb && b.own);
    b.layer = b.node->layer;

    Pose pose = PoseOf(*b.frame);
    BuildShapes(b);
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

    b.settings.reset();
    ApplySettings(b);
    // A new body, or a kinematic one let go, starts with the motion given to it
    // meanwhile (none: it falls from rest).
    if (b.simulatedDynamic() && (first || was != Motion::Dynamic)) {
        Rigidbody& rb = *b.rb;
        b.object->setLinearVelocity(ToBt(rb.velocity_) * b.object->getLinearFactor());
        b.object->setAngularVelocity(ToBt(rb.angularVelocity_) * b.object->getAngularFactor());
        b.object->applyCentralForce(ToBt(rb.force_));
        rb.velocity_ = rb.angularVelocity_ = rb.force_ = Vec3(0.f);
    }
    PutIn(b);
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

void PhysicsWorld::Impl::ApplySettings(PhysicsBody& b) {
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
    if (b.settings && *b.settings == want) return;
    b.settings = want;

    btRigidBody& o = *b.object;
    if (want.dynamic) {
        float mass = want.mass;
        if (!(mass > 0.f) || !std::isfinite(mass)) {
            LogError("Rigidbody on '", b.node->name, "': mass ", want.mass, " is not positive; using 1");
            mass = 1.f;
        }
        btVector3 inertia(0, 0, 0);
        if (!b.slots.empty()) b.shape()->calculateLocalInertia(mass, inertia);
        o.setMassProps(mass, inertia);
        o.updateInertiaTensor();
        if (want.gravity) {
            o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(ToBt(gravity));
        } else {
            o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            o.setGravity(btVector3(0, 0, 0));
        }
        o.setDamping(std::clamp(want.drag, 0.f, 1.f), std::clamp(want.angularDrag, 0.f, 1.f));
        auto free = [&](uint32_t bit) { return (want.constraints & bit) ? btScalar(0) : btScalar(1); };
        o.setLinearFactor(btVector3(free(Rigidbody::kFreezePositionX), free(Rigidbody::kFreezePositionY),
                                    free(Rigidbody::kFreezePositionZ)));
        o.setAngularFactor(btVector3(free(Rigidbody::kFreezeRotationX), free(Rigidbody::kFreezeRotationY),
                                     free(Rigidbody::kFreezeRotationZ)));
        // Bullet applies the factors to forces and contacts only; frozen axes lose their speed here.
        o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
        o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
        // Bullet's own CCD sweeps a sphere and needs a convex shape; our sweeps cover the rest.
        bool ccd = want.continuous && !b.compound && !b.slots.empty();
        o.setCcdMotionThreshold(ccd ? b.thinnest : 0.f);
        o.setCcdSweptSphereRadius(ccd ? 0.8f * b.thinnest : 0.f);
        if (b.inWorld) o.activate(true);
    } else {
        o.setMassProps(0.f, btVector3(0, 0, 0));
        o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        o.setGravity(btVector3(0, 0, 0));
        o.setCcdMotionThreshold(0.f);
    }
    o.setRestitution(std::clamp(want.bounciness, 0.f, 1.f));
    o.setFriction(std::max(want.friction, 0.f));
    ApplyFlags(b);  // setMassProps touches the static flag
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

// [SECTION] following nodes

// Sees what changed in the components since the last step or query.
void PhysicsWorld::Impl::Validate() {
    for (Rigidbody* rb : rigidbodies)
        if (rb->destroyed() ? rb->body_ != nullptr : rb->body_ == nullptr) placementDirty = true;
    if (!placementDirty)
        for (Collider* c : colliders)
            if (!PlacedRight(*c)) {
                placementDirty = true;
                break;
            }
    if (placementDirty) Place();

    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (b.dirty) continue;
        if (b.own && b.trigger != b.own->isTrigger) b.dirty = true;
        if (b.rb && (b.motion == Motion::Kinematic) != b.rb->isKinematic) b.dirty = true;
        for (size_t i = 0; i < b.slots.size() && !b.dirty; ++i) {
            Slot& s = b.slots[i];
            if (!SameDesc(s.collider->Describe(glm::abs(s.collider->node().lossyScale())), s.desc)) b.dirty = true;
            if (b.dirty || &s.collider->node() == b.frame) continue;
            // A collider on a child node that moved inside its body.
            btTransform local = LocalOf(s, *b.frame);
            if (local.getOrigin() == s.local.getOrigin() && local.getRotation() == s.local.getRotation()) continue;
            if (b.compound) {
                b.compound->updateChildTransform(static_cast<int>(i), local);
                s.local = local;
            } else {
                b.dirty = true;
            }
        }
        if (!b.dirty && b.node->layer != b.layer) {
            b.layer = b.node->layer;
            TakeOut(b);  // pairs are filtered when they form
            PutIn(b);
        }
    }
    if (filterDirty) {
        filterDirty = false;
        for (auto& b : bodies)
            if (b->inWorld) {
                TakeOut(*b);
                PutIn(*b);
            }
    }
    for (auto& b : bodies)
        if (b->dirty) Rebuild(*b);
    for (auto& b : bodies) ApplySettings(*b);
}

// Takes the frame node's pose when it changed: kinematic and static bodies
// follow their nodes, and a dynamic body whose node was moved by code jumps there.
void PhysicsWorld::Impl::Follow(PhysicsBody& b, bool stepping) {
    Pose now = PoseOf(*b.frame);
    if (now == b.nodePose) return;
    if (b.motion == Motion::Static) {
        b.motion = Motion::Kinematic;  // a static collider that moves is kinematic from now on
        Rebuild(b);
        return;
    }
    b.nodePose = now;
    btTransform t = ToBt(now);
    b.object->setWorldTransform(t);
    if (!b.driven) {
        b.object->setInterpolationWorldTransform(t);
        b.object->activate(true);
        b.start = t;
    }
    if (!stepping) world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::Prepare(bool stepping) {
    Validate();
    for (auto& b : bodies)
        if (b->inWorld) Follow(*b, stepping);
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

void PhysicsWorld::Impl::WriteBack() {
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld || !b.simulatedDynamic() || !b.object->isActive()) continue;
        const btTransform& t = b.object->getWorldTransform();
        b.frame->SetPosition(ToVec(t.getOrigin()));
        b.frame->SetRotation(ToQuat(t.getRotation()));
        b.nodePose = PoseOf(*b.frame);
    }
    // Triggers riding on dynamic bodies follow their (just moved) nodes.
    for (auto& bp : bodies) {
        PhysicsBody& b = *bp;
        if (!b.inWorld || !b.driven || b.motion != Motion::Dynamic) continue;
        b.nodePose = PoseOf(*b.frame);
        btTransform t = ToBt(b.nodePose);
        b.object->setWorldTransform(t);
        b.object->setInterpolationWorldTransform(t);
    }
}

// [SECTION] sweeps
//
// Bullet's CCD sweeps a body against the others where they stand at the end of
// the step, so a shield swinging through an arrow's path is missed. Here each
// dynamic body's path from its pose before the step to its pose after it is
// swept against every kinematic collider moving from its last pose to its new
// one, and, when the body moved fast, against static colliders too (Bullet's
// small sphere at the centre lets the tip of a long arrow sink in, and never
// sees triggers). The first impact moves the body back to the contact, carried
// along with what it hit, and answers like a collision; triggers crossed
// before it report.

void PhysicsWorld::Impl::Sweep(float dt) {
    targets.clear();
    for (auto& b : bodies)
        if (b->inWorld && b->motion == Motion::Kinematic && !b->slots.empty()) targets.push_back(b.get());
    for (auto& b : bodies)
        if (b->inWorld && b->simulatedDynamic() && !b->slots.empty() && b->rb->continuousCollision) SweepBody(*b, dt);
}

namespace {
void SweptBox(PhysicsBody& b, const btTransform& t0, const btTransform& t1, btVector3& lo, btVector3& hi) {
    btVector3 lo1, hi1;
    b.shape()->getAabb(t0, lo, hi);
    b.shape()->getAabb(t1, lo1, hi1);
    lo.setMin(lo1);
    hi.setMax(hi1);
    // Turning between the poses can bulge past both end boxes by the sagitta.
    btScalar half = std::min(Turn(t0, t1), SIMD_PI) * btScalar(0.5);
    btScalar bulge = b.reach * (1 - std::cos(half)) + btScalar(0.01);
    lo -= btVector3(bulge, bulge, bulge);
    hi += btVector3(bulge, bulge, bulge);
}

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<PhysicsBody*>* out = nullptr;
    bool process(const btBroadphaseProxy* p) override {
        if (PhysicsBody* b = BodyOf(p)) out->push_back(b);
        return true;
    }
};
}  // namespace

void PhysicsWorld::Impl::SweepBody(PhysicsBody& b, float dt) {
    const btTransform a0 = b.start;
    const btTransform a1 = b.object->getWorldTransform();
    const float travel = Travel(a0, a1, b.reach);
    btVector3 lo, hi;
    SweptBox(b, a0, a1, lo, hi);
    SweepHit solid;
    triggerHits.clear();

    for (PhysicsBody* k : targets) {
        if (!MayPair(&b, k, layerRows)) continue;
        const btTransform& k1 = k->object->getWorldTransform();
        // Slow relative motion: the discrete contacts of the step cope.
        if (travel + Travel(k->start, k1, k->reach) <= 0.5f * std::min(b.thinnest, k->thinnest)) continue;
        btVector3 klo, khi;
        SweptBox(*k, k->start, k1, klo, khi);
        if (!TestAabbAgainstAabb2(lo, hi, klo, khi)) continue;
        Cast(b, a0, a1, *k, k->start, k1, dt, solid);
    }
    if (travel > b.thinnest) {
        found.clear();
        AabbCollector collector;
        collector.out = &found;
        broadphase.aabbTest(lo, hi, collector);
        std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
        for (PhysicsBody* s : found) {
            if (s->motion != Motion::Static || !MayPair(&b, s, layerRows)) continue;
            const btTransform& t = s->object->getWorldTransform();
            Cast(b, a0, a1, *s, t, t, dt, solid);
        }
    }
    // Triggers crossed before the first impact report even if the body is past them now.
    for (const SweepHit& h : triggerHits)
        if (h.fraction <= solid.fraction)
            touches.push_back(MakeTouch(&b, h.target, h.point, h.normal, h.slot, h.targetSlot));
    if (solid.target) Impact(b, solid, a0, a1, solid.target->start, solid.target->object->getWorldTransform(), dt);
}

namespace {
// Whether two spheres moving in straight lines (centres c0 -> c1 and d0 -> d1
// over the same time) come within `reach` of each other.
bool SpheresMeet(const btVector3& c0, const btVector3& c1, const btVector3& d0, const btVector3& d1, btScalar reach) {
    btVector3 start = c0 - d0, motion = (c1 - c0) - (d1 - d0);
    btScalar len2 = motion.length2();
    btScalar t = len2 > SIMD_EPSILON ? btClamped(-start.dot(motion) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return (start + motion * t).length2() <= reach * reach;
}
}  // namespace

btScalar PhysicsWorld::Impl::Distance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                                      const btTransform& tb) {
    btGjkPairDetector gjk(a, b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput in;
    in.m_transformA = ta;
    in.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(in, out, nullptr);
    return out.m_hasResult ? out.m_distance : btScalar(BT_LARGE_FLOAT);
}

// Cheap tests first: bounding spheres along the paths, then the gap at the
// start against how far the two can move. Pairs already touching as the step
// began are left to the step's own contacts. A target that does not turn
// takes a linear cast; a turning one conservative advancement, which follows
// both motions at once.
void PhysicsWorld::Impl::Cast(PhysicsBody& b, const btTransform& a0, const btTransform& a1, PhysicsBody& k,
                              const btTransform& k0, const btTransform& k1, float dt, SweepHit& solid) {
    SweepHit first;
    const btScalar turnA = Turn(a0, a1), turnK = Turn(k0, k1);
    for (size_t i = 0; i < b.slots.size(); ++i) {
        const Slot& bs = b.slots[i];
        const btTransform f0 = a0 * bs.local, f1 = a1 * bs.local;
        for (size_t j = 0; j < k.slots.size(); ++j) {
            const Slot& ks = k.slots[j];
            const btTransform g0 = k0 * ks.local, g1 = k1 * ks.local;
            // Slots off their body's origin swing out of the straight path by up to this much.
            const btScalar bulge = turnA * bs.local.getOrigin().length() + turnK * ks.local.getOrigin().length();
            const btScalar reachA = Reach(bs.used), reachK = Reach(ks.used);
            if (!SpheresMeet(f0.getOrigin(), f1.getOrigin(), g0.getOrigin(), g1.getOrigin(), reachA + reachK + bulge))
                continue;
            const btScalar gap = Distance(bs.shape.get(), f0, ks.shape.get(), g0);
            if (gap <= kTouchDistance) continue;
            if (gap > Travel(f0, f1, reachA) + Travel(g0, g1, reachK) + bulge) continue;
            btConvexCast::CastResult r;
            bool hit;
            if (turnK < btScalar(1e-4) && turnA < btScalar(0.05)) {
                btGjkConvexCast caster(bs.shape.get(), ks.shape.get(), &simplex);
                hit = caster.calcTimeOfImpact(f0, f1, g0, g1, r);
            } else {
                btContinuousConvexCollision caster(bs.shape.get(), ks.shape.get(), &simplex, &epa);
                hit = caster.calcTimeOfImpact(f0, f1, g0, g1, r);
            }
            if (!hit || r.m_fraction < 0 || r.m_fraction > 1 || r.m_fraction >= first.fraction) continue;
            if (r.m_normal.length2() < btScalar(1e-12)) continue;
            first = SweepHit{&k,           static_cast<int>(i),     static_cast<int>(j),
                             r.m_fraction, r.m_normal.normalized(), r.m_hitPoint};
        }
    }
    if (!first.target) return;
    if (k.trigger) {
        triggerHits.push_back(first);
        return;
    }
    if (first.fraction >= solid.fraction) return;
    if (first.fraction <= kRestingFraction && !Approaching(b, first, k0, k1, dt)) return;
    solid = first;
}

namespace {
// Linear and angular velocity of the motion t0 -> t1 over dt.
void MotionOf(const btTransform& t0, const btTransform& t1, float dt, btVector3& linear, btVector3& angular) {
    btTransformUtil::calculateVelocity(t0, t1, dt, linear, angular);
}

btTransform At(const btTransform& t0, const btTransform& t1, btScalar fraction) {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(t0, t1, 1, linear, angular);
    btTransform out;
    btTransformUtil::integrateTransform(t0, linear, angular, fraction, out);
    return out;
}
}  // namespace

bool PhysicsWorld::Impl::Approaching(PhysicsBody& b, const SweepHit& h, const btTransform& k0, const btTransform& k1,
                                     float dt) const {
    btVector3 linear, angular;
    MotionOf(k0, k1, dt, linear, angular);
    btVector3 origin = At(k0, k1, h.fraction).getOrigin();
    btVector3 vk = linear + angular.cross(h.point - origin);
    return (b.object->getLinearVelocity() - vk).dot(h.normal) < btScalar(-1e-4);
}

void PhysicsWorld::Impl::Impact(PhysicsBody& b, const SweepHit& h, const btTransform& a0, const btTransform& a1,
                                const btTransform& k0, const btTransform& k1, float dt) {
    // Where both were at the hit, then carried with the target to its pose at the end of the step.
    btTransform kAt = At(k0, k1, h.fraction);
    btTransform carry = k1 * kAt.inverse();
    btVector3 normal = (carry.getBasis() * h.normal).normalized();
    btTransform placed = carry * At(a0, a1, h.fraction);
    placed.setOrigin(placed.getOrigin() + normal * kSweepGap);
    btVector3 point = carry * h.point;

    btVector3 linear, angular;
    MotionOf(k0, k1, dt, linear, angular);
    btVector3 vk = linear + angular.cross(point - k1.getOrigin());
    btVector3 v = b.object->getLinearVelocity();
    btVector3 relative = v - vk;
    btScalar vn = relative.dot(normal);
    if (vn < 0) {
        btScalar e = std::max(b.object->getRestitution(), h.target->object->getRestitution());
        btScalar impulse = -(1 + e) * vn;
        relative += normal * impulse;
        // Coulomb friction on the sliding part, never reversing it.
        btVector3 tangent = relative - normal * relative.dot(normal);
        btScalar slide = tangent.length();
        btScalar mu = b.object->getFriction() * h.target->object->getFriction();
        if (slide > SIMD_EPSILON) relative -= tangent * (std::min(slide, mu * impulse) / slide);
        v = vk + relative;
    }
    b.object->setWorldTransform(placed);
    b.object->setInterpolationWorldTransform(placed);
    b.object->setLinearVelocity(v);
    b.object->activate(true);
    touches.push_back(MakeTouch(&b, h.target, point, normal, h.slot, h.targetSlot));
}

// [SECTION] contacts

void PhysicsWorld::Impl::GatherManifolds() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        if (!MayPair(a, b, layerRows)) continue;
        const float limit = (a->trigger || b->trigger) ? 0.f : kTouchDistance;
        int best = -1;
        for (int j = 0; j < count; ++j) {
            float d = m->getContactPoint(j).getDistance();
            if (d <= limit && (best < 0 || d < m->getContactPoint(best).getDistance())) best = j;
        }
        if (best < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(best);
        btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
        touches.push_back(MakeTouch(a, b, point, p.m_normalWorldOnB, p.m_index0, p.m_index1));
    }
}

void PhysicsWorld::Impl::FindBegun() {
    std::stable_sort(touches.begin(), touches.end(),
                     [](const PairTouch& x, const PairTouch& y) { return x.key < y.key; });

    nextTouching.clear();
    size_t old = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
        const PairTouch& t = touches[i];
        if (!nextTouching.empty() && nextTouching.back() == t.key) continue;
        nextTouching.push_back(t.key);
        while (old < touching.size() && touching[old] < t.key) ++old;
        if (old < touching.size() && touching[old] == t.key) continue;
        BeganContact k;
        k.trigger = t.a->trigger || t.b->trigger;
        k.nodeA = t.a->node;
        k.colliderA = ColliderOf(*t.a, t.indexA);
        k.nodeB = t.b->node;
        k.colliderB = ColliderOf(*t.b, t.indexB);
        k.point = ToVec(t.point);
        k.normal = t.normal.length2() > 0 ? ToVec(t.normal.normalized()) : Vec3(0.f);
        k.velocityA = VelocityOf(*t.a);
        k.velocityB = VelocityOf(*t.b);
        began.push_back(k);
    }
    touching.swap(nextTouching);
}

Vec3 PhysicsWorld::Impl::VelocityOf(const PhysicsBody& b) const {
    if (b.rb && b.rb->body_ && b.rb->body_->object) return ToVec(b.rb->body_->object->getLinearVelocity());
    if (b.motion == Motion::Static || !b.object) return Vec3(0.f);
    return ToVec(b.object->getLinearVelocity());
}

// [SECTION] ray casts
//
// The broadphase finds the bodies whose boxes the ray crosses; the exact entry
// into each collider's primitive gives the point and the normal. Exact normals
// matter: the throw line reflects off them, and a ray cast from a hit point
// along the reflection must not find the same surface again.

void PhysicsWorld::Impl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                 std::vector<RaycastHit>& out) {
    out.clear();
    float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || std::isnan(maxDistance)) {
        LogError("Raycast: bad ray (origin ", origin.x, ", ", origin.y, ", ", origin.z, "; direction ", direction.x,
                 ", ", direction.y, ", ", direction.z, ")");
        return;
    }
    if (maxDistance <= 0.f) return;
    Prepare(false);
    world.updateAabbs();  // bodies moved by the last step
    const Vec3 d = direction / length;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * reach);

    found.clear();
    BodyCollector collector;
    collector.out = &found;
    for (int i = 0; i < 3; ++i) {
        collector.m_rayDirectionInverse[i] = d[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0;
    }
    collector.m_lambda_max = reach;
    broadphase.rayTest(from, to, collector);

    for (PhysicsBody* b : found) {
        if (b->trigger || !b->inWorld) continue;
        const btTransform& bt = b->object->getWorldTransform();
        for (const Slot& s : b->slots) {
            if (!(mask & LayerBit(s.collider->node().layer))) continue;
            btTransform w = bt * s.local;
            btTransform inv = w.inverse();
            auto e = RayEnterShape(ToVec(inv(from)), ToVec(inv.getBasis() * ToBt(d)), s.used);
            if (!e || e->distance > reach) continue;
            RaycastHit h;
            h.node = b->node;
            h.collider = s.collider;
            h.rigidbody = b->rb;
            h.distance = e->distance;
            h.point = origin + d * e->distance;
            h.normal = glm::normalize(ToVec(w.getBasis() * ToBt(e->normal)));
            out.push_back(h);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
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

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LogError("SetLayerCollision: layers must be 0..31, got ", a, " and ", b);
        return;
    }
    auto set = [&](int row, int column) {
        if (collide)
            impl_->layerRows[row] |= 1u << column;
        else
            impl_->layerRows[row] &= ~(1u << column);
    };
    set(a, b);
    set(b, a);
    impl_->filterDirty = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (impl_->layerRows[a] >> b) & 1u;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit) {
    std::vector<RaycastHit> hits;
    impl_->CastRay(origin, direction, maxDistance, layerMask, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    impl_->CastRay(origin, direction, maxDistance, layerMask, hits);
    return hits;
}

long long PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::Add(Collider* c) { impl_->Add(c); }
void PhysicsWorld::Remove(Collider* c) { impl_->Remove(c); }
void PhysicsWorld::Add(Rigidbody* rb) { impl_->Add(rb); }
void PhysicsWorld::Remove(Rigidbody* rb) { impl_->Remove(rb); }

namespace {
btRigidBody* ObjectOf(const PhysicsBody* body) { return body ? body->object.get() : nullptr; }
}  // namespace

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
