#pragma once
// Private to engine/physics: the Bullet-typed internals the PhysicsWorld's .cpp
// files share (body records, the pairing filter, sweep and contact records, and
// PhysicsWorld::Impl). Never include it from a public header: those stay free of Bullet.
//
// Where PhysicsWorld::Impl's parts live:
//   PhysicsWorld.cpp      the world's setup, the order of a step, the public calls
//   BodyPlacement.cpp     registration, and which body each collider belongs to
//   BodyBuild.cpp         what each body is, its shapes and its Bullet object
//   BodySettings.cpp      the components' fields given to the Bullet object
//   BodySync.cpp          seeing component changes, following nodes, writing poses back
//   ContinuousSweep.cpp   the swept test of fast bodies against moving colliders
//   ContactGather.cpp     the pairs touching after a step, and those that began
//   Raycast.cpp           ray casts
//   PairFilter.cpp        which bodies may meet (motion and the layer matrix)
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactDispatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/BlockPool.h"
#include "engine/scene/Node.h"

namespace engine {

// A namespace of its own: these names are common, and the inline functions of
// two same-named structs in different libraries would be merged by the linker.
// Bullet's pools of contact manifolds and pair algorithms, sized for a scene of a few dozen bodies in
// contact (4,096 each by default: 4.4 MB held from the start); past them Bullet allocates as it goes.
inline btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

namespace phys {

// [SECTION] conversions and constants

// Solid pairs whose closest manifold point is at most this far apart touch
// (Bullet keeps points a little beyond contact); trigger pairs must overlap.
inline constexpr float kTouchDistance = 0.01f;

struct Pose {
    Vec3 p{0.f};
    Quat q{1.f, 0.f, 0.f, 0.f};
    bool operator==(const Pose&) const = default;
};

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.q), ToBt(p.p)); }

inline Pose PoseOf(const Node& n) { return Pose{n.position(), n.rotation()}; }

inline uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline float Thinnest(const ShapeDesc& d) {
    if (d.kind == ShapeDesc::Kind::Box) return std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
    return d.radius;
}

inline float Reach(const ShapeDesc& d) {
    if (d.kind == ShapeDesc::Kind::Box) return glm::length(d.halfExtents);
    return d.radius + d.halfHeight;
}

// [SECTION] body records

enum class Motion { Dynamic, Kinematic, Static };

// One collider inside a body.
struct Slot {
    Collider* collider = nullptr;
    ShapeDesc desc;                                  // as the collider described itself (to see changes)
    ShapeDesc used;                                  // as simulated
    btTransform local = btTransform::getIdentity();  // in the body's frame
    std::unique_ptr<btConvexShape> shape;
};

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

}  // namespace phys

// One simulated object: the solid colliders of a Rigidbody (compound when
// needed), or one collider of its own (static, kinematic, or a trigger riding
// on its Rigidbody).
struct PhysicsBody {
    // A body comes and goes with each projectile: its storage is reused (engine/scene/BlockPool.h).
    static void* operator new(std::size_t size) { return blockpool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { blockpool::Give(p, size); }
    uint32_t id = 0;          // creation order: pairs and ties sort by it
    Rigidbody* rb = nullptr;  // the Rigidbody it belongs to, or null
    Collider* own = nullptr;  // set for a body made of one collider of its own
    Node* node = nullptr;     // hears the events and is named by hits
    Node* frame = nullptr;    // whose world pose the body takes
    phys::Motion motion = phys::Motion::Static;
    bool driven = false;  // posed from its frame node, not by forces
    bool trigger = false;
    bool inWorld = false;
    bool dirty = true;  // to build before the next step or query
    int layer = 0;
    PoolVector<phys::Slot> slots;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> object;
    phys::Pose nodePose;                             // the frame's pose when last taken or written
    btTransform start = btTransform::getIdentity();  // pose at the end of the last step
    float thinnest = 0.f;                            // smallest half extent of its shapes
    float reach = 0.f;                               // bounding radius about its origin
    std::optional<phys::Settings> settings;

    btCollisionShape* shape() {
        if (compound) return compound.get();
        return slots.empty() ? static_cast<btCollisionShape*>(&empty) : slots[0].shape.get();
    }
    bool simulatedDynamic() const { return motion == phys::Motion::Dynamic && !driven; }
};

namespace phys {

inline PhysicsBody* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

inline PhysicsBody* BodyOf(const btBroadphaseProxy* p) {
    return BodyOf(static_cast<const btCollisionObject*>(p->m_clientObject));
}

// [SECTION] pairing rules

using LayerRows = std::array<uint32_t, 32>;

// Whether two bodies may meet at all (PairFilter.cpp says how).
bool MayPair(const PhysicsBody* a, const PhysicsBody* b, const LayerRows& rows);

// Bullet asks this for every new broadphase pair; its CCD asks it too.
struct PairFilter : btOverlapFilterCallback {
    const LayerRows* rows = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// [SECTION] sweep and contact records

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
    uint32_t order = 0;  // where it was found, which breaks ties between equal keys
};

// Orders the pair by id, so that each pair has one key whichever side found it.
inline PairTouch MakeTouch(PhysicsBody* a, PhysicsBody* b, const btVector3& point, const btVector3& normalFromB, int ia,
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

}  // namespace phys

// [SECTION] the world

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // the step (PhysicsWorld.cpp)
    void Step(float dt);
    // registration and placement (BodyPlacement.cpp)
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Adopt();
    Rigidbody* OwnerOf(const Collider& c) const;
    bool PlacedRight(const Collider& c) const;
    void Place();
    PhysicsBody* NewBody(Rigidbody* rb, Collider* own);
    void Detach(Collider& c);
    void DestroyBody(PhysicsBody& b);
    // building (BodyBuild.cpp)
    void Rebuild(PhysicsBody& b);
    void StartMotion(PhysicsBody& b);
    void BuildShapes(PhysicsBody& b);
    btTransform LocalOf(const phys::Slot& s, const Node& frameNode) const;
    void PutIn(PhysicsBody& b);
    void TakeOut(PhysicsBody& b);
    // settings (BodySettings.cpp)
    void ApplySettings(PhysicsBody& b);
    void ApplyFlags(PhysicsBody& b);
    // following nodes (BodySync.cpp)
    void Validate();
    bool PlacementChanged() const;
    void CheckForChanges(PhysicsBody& b);
    void CheckSlot(PhysicsBody& b, size_t i);
    void Refilter();
    void Follow(PhysicsBody& b, bool stepping);
    void Prepare(bool stepping);
    void WriteBack();
    // sweeps (ContinuousSweep.cpp)
    void Sweep(float dt);
    void SweepBody(PhysicsBody& b, float dt);
    btScalar Distance(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb);
    void Cast(PhysicsBody& b, const btTransform& a0, const btTransform& a1, PhysicsBody& k, const btTransform& k0,
              const btTransform& k1, float dt, phys::SweepHit& solid);
    bool Approaching(PhysicsBody& b, const phys::SweepHit& h, const btTransform& k0, const btTransform& k1,
                     float dt) const;
    void Impact(PhysicsBody& b, const phys::SweepHit& h, const btTransform& a0, const btTransform& a1,
                const btTransform& k0, const btTransform& k1, float dt);
    // contacts (ContactGather.cpp)
    void GatherManifolds();
    void FindBegun();
    BeganContact BeganFrom(const phys::PairTouch& t) const;
    Vec3 VelocityOf(const PhysicsBody& b) const;
    // ray casts (Raycast.cpp)
    // Every hit along the ray, in no order.
    void CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, bool triggers,
                 std::vector<RaycastHit>& out);

    PhysicsWorld& self;
    phys::PairFilter filter;  // before the world, which points to it
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;

    Vec3 gravity{0.f, -9.81f, 0.f};
    phys::LayerRows layerRows;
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
    std::vector<phys::SweepHit> triggerHits;
    std::vector<phys::PairTouch> touches;
    std::vector<uint64_t> touching;  // keys of the pairs touching after the last step, sorted
    std::vector<uint64_t> nextTouching;
    std::vector<BeganContact> began;
    std::vector<BeganContact> delivering;
    std::vector<RaycastHit> rayHits;  // Raycast's
};

}  // namespace engine
