// The swept test of fast bodies against moving colliders.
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
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <LinearMath/btTransformUtil.h>

#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

// A swept hit leaves the body this far short of the surface it struck.
constexpr float kSweepGap = 0.002f;
// A swept hit this early counts only if the bodies approach: otherwise they were resting together.
constexpr float kRestingFraction = 1e-4f;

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

// A box around everything the body covers on its way from t0 to t1.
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

// Gathers the bodies whose broadphase boxes overlap a box.
struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<PhysicsBody*>* out = nullptr;
    bool process(const btBroadphaseProxy* p) override {
        if (PhysicsBody* b = BodyOf(p)) out->push_back(b);
        return true;
    }
};

// Whether two spheres moving in straight lines (centres c0 -> c1 and d0 -> d1
// over the same time) come within `reach` of each other.
bool SpheresMeet(const btVector3& c0, const btVector3& c1, const btVector3& d0, const btVector3& d1, btScalar reach) {
    btVector3 start = c0 - d0, motion = (c1 - c0) - (d1 - d0);
    btScalar len2 = motion.length2();
    btScalar t = len2 > SIMD_EPSILON ? btClamped(-start.dot(motion) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return (start + motion * t).length2() <= reach * reach;
}

// Linear and angular velocity of the motion t0 -> t1 over dt.
void MotionOf(const btTransform& t0, const btTransform& t1, float dt, btVector3& linear, btVector3& angular) {
    btTransformUtil::calculateVelocity(t0, t1, dt, linear, angular);
}

// The pose a fraction of the way along the motion t0 -> t1.
btTransform At(const btTransform& t0, const btTransform& t1, btScalar fraction) {
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(t0, t1, 1, linear, angular);
    btTransform out;
    btTransformUtil::integrateTransform(t0, linear, angular, fraction, out);
    return out;
}

// The body's velocity after striking the target, whose surface at the contact
// moves at `vk`: restitution along the normal (the bouncier side counts), then
// Coulomb friction on the sliding part, never reversing it.
btVector3 Rebound(const btRigidBody& body, const btRigidBody& target, const btVector3& vk, const btVector3& normal) {
    btVector3 v = body.getLinearVelocity();
    btVector3 relative = v - vk;
    btScalar vn = relative.dot(normal);
    if (vn < 0) {
        btScalar e = std::max(body.getRestitution(), target.getRestitution());
        btScalar impulse = -(1 + e) * vn;
        relative += normal * impulse;
        btVector3 tangent = relative - normal * relative.dot(normal);
        btScalar slide = tangent.length();
        btScalar mu = body.getFriction() * target.getFriction();
        if (slide > SIMD_EPSILON) relative -= tangent * (std::min(slide, mu * impulse) / slide);
        v = vk + relative;
    }
    return v;
}

}  // namespace

// Every dynamic body with continuous collision, against the kinematic colliders (the targets).
void PhysicsWorld::Impl::Sweep(float dt) {
    targets.clear();
    for (auto& b : bodies)
        if (b->inWorld && b->motion == Motion::Kinematic && !b->slots.empty()) targets.push_back(b.get());
    for (auto& b : bodies)
        if (b->inWorld && b->simulatedDynamic() && !b->slots.empty() && b->rb->continuousCollision) SweepBody(*b, dt);
}

// The body's path against the targets whose paths come near it, then, when it
// moved more than its thinnest extent, against the static colliders about it.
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

// The gap between two convex shapes (BT_LARGE_FLOAT when GJK finds none).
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

// Whether the body moves into the target at the hit, rather than resting on it.
bool PhysicsWorld::Impl::Approaching(PhysicsBody& b, const SweepHit& h, const btTransform& k0, const btTransform& k1,
                                     float dt) const {
    btVector3 linear, angular;
    MotionOf(k0, k1, dt, linear, angular);
    btVector3 origin = At(k0, k1, h.fraction).getOrigin();
    btVector3 vk = linear + angular.cross(h.point - origin);
    return (b.object->getLinearVelocity() - vk).dot(h.normal) < btScalar(-1e-4);
}

// Moves the body back to the first impact and answers it like a collision, reported with the step's contacts.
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
    btVector3 v = Rebound(*b.object, *h.target->object, vk, normal);
    b.object->setWorldTransform(placed);
    b.object->setInterpolationWorldTransform(placed);
    b.object->setLinearVelocity(v);
    b.object->activate(true);
    touches.push_back(MakeTouch(&b, h.target, point, normal, h.slot, h.targetSlot));
}

}  // namespace engine
