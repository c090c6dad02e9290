// Ray casts: the broadphase finds the bodies whose boxes the ray crosses, and
// the exact entry into each collider's primitive gives the point and the normal.
#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/RayShapes.h"

namespace engine {

using namespace phys;

namespace {

// An "infinite" ray stops here.
constexpr float kMaxRayLength = 1e5f;

struct BodyCollector : btBroadphaseRayCallback {
    std::vector<PhysicsBody*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* b = BodyOf(proxy)) out->push_back(b);
        return true;
    }
};

// A checked ray: unit direction, cut to a finite length.
struct Ray {
    Vec3 origin;
    Vec3 d;
    float reach = 0.f;
    btVector3 from, to;
};

bool BadRay(const Vec3& origin, const Vec3& direction, float length, float maxDistance) {
    if (Finite(origin) && std::isfinite(length) && length >= 1e-12f && !std::isnan(maxDistance)) return false;
    LogError("Raycast: bad ray (origin ", origin.x, ", ", origin.y, ", ", origin.z, "; direction ", direction.x, ", ",
             direction.y, ", ", direction.z, ")");
    return true;
}

// The bodies whose broadphase boxes the ray crosses.
void BodiesAlong(btBroadphaseInterface& broadphase, const Ray& ray, std::vector<PhysicsBody*>& out) {
    out.clear();
    BodyCollector collector;
    collector.out = &out;
    for (int i = 0; i < 3; ++i) {
        collector.m_rayDirectionInverse[i] = ray.d[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / ray.d[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0;
    }
    collector.m_lambda_max = ray.reach;
    broadphase.rayTest(ray.from, ray.to, collector);
}

// Where the ray enters each collider of the body whose layer is in `mask`.
void HitsOn(const PhysicsBody& b, const Ray& ray, uint32_t mask, std::vector<RaycastHit>& out) {
    const btTransform& bt = b.object->getWorldTransform();
    for (const Slot& s : b.slots) {
        if (!(mask & LayerBit(s.collider->node().layer))) continue;
        btTransform w = bt * s.local;
        btTransform inv = w.inverse();
        auto e = RayEnterShape(ToVec(inv(ray.from)), ToVec(inv.getBasis() * ToBt(ray.d)), s.used);
        if (!e || e->distance > ray.reach) continue;
        RaycastHit h;
        h.node = b.node;
        h.collider = s.collider;
        h.rigidbody = b.rb;
        h.distance = e->distance;
        h.point = ray.origin + ray.d * e->distance;
        h.normal = glm::normalize(ToVec(w.getBasis() * ToBt(e->normal)));
        out.push_back(h);
    }
}

}  // namespace

// Exact normals matter: the throw line reflects off them, and a ray cast from a
// hit point along the reflection must not find the same surface again.
void PhysicsWorld::Impl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                 bool triggers, std::vector<RaycastHit>& out) {
    out.clear();
    float length = glm::length(direction);
    if (BadRay(origin, direction, length, maxDistance)) return;
    if (maxDistance <= 0.f) return;
    Prepare(false);
    world.updateAabbs();  // bodies moved by the last step
    Ray ray;
    ray.origin = origin;
    ray.d = direction / length;
    ray.reach = std::min(maxDistance, kMaxRayLength);
    ray.from = ToBt(origin);
    ray.to = ToBt(origin + ray.d * ray.reach);

    BodiesAlong(broadphase, ray, found);
    for (PhysicsBody* b : found)
        if ((triggers || !b->trigger) && b->inWorld) HitsOn(*b, ray, mask, out);
}

}  // namespace engine
