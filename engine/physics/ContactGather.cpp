// Contacts after a step: the touching pairs from Bullet's manifolds (the sweeps
// add their own), and from them the pairs that began touching in this step,
// ready to be delivered.
#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

// The collider a contact names: a compound's child by Bullet's child index, else the body's only one.
Component* ColliderOf(const PhysicsBody& b, int index) {
    if (b.own) return b.own;
    if (b.slots.empty()) return nullptr;
    if (b.compound && index >= 0 && index < static_cast<int>(b.slots.size())) return b.slots[index].collider;
    return b.slots[0].collider;
}

// The manifold's closest point no farther apart than `limit`, or -1.
int ClosestWithin(const btPersistentManifold& m, float limit) {
    int best = -1;
    for (int j = 0; j < m.getNumContacts(); ++j) {
        float d = m.getContactPoint(j).getDistance();
        if (d <= limit && (best < 0 || d < m.getContactPoint(best).getDistance())) best = j;
    }
    return best;
}

}  // namespace

// The pairs the step's solver worked with, one point each (the closest).
void PhysicsWorld::Impl::GatherManifolds() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        if (!MayPair(a, b, layerRows)) continue;
        const int best = ClosestWithin(*m, (a->trigger || b->trigger) ? 0.f : kTouchDistance);
        if (best < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(best);
        btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * btScalar(0.5);
        touches.push_back(MakeTouch(a, b, point, p.m_normalWorldOnB, p.m_index0, p.m_index1));
    }
}

// The touching pairs, sorted by key, against those of the last step: the new ones began.
void PhysicsWorld::Impl::FindBegun() {
    // A stable sort by key, without the buffer std::stable_sort takes from the heap on every step.
    for (size_t i = 0; i < touches.size(); ++i) touches[i].order = static_cast<uint32_t>(i);
    std::sort(touches.begin(), touches.end(), [](const PairTouch& x, const PairTouch& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    nextTouching.clear();
    size_t old = 0;
    for (size_t i = 0; i < touches.size(); ++i) {
        const PairTouch& t = touches[i];
        if (!nextTouching.empty() && nextTouching.back() == t.key) continue;
        nextTouching.push_back(t.key);
        while (old < touching.size() && touching[old] < t.key) ++old;
        if (old < touching.size() && touching[old] == t.key) continue;
        began.push_back(BeganFrom(t));
    }
    touching.swap(nextTouching);
}

BeganContact PhysicsWorld::Impl::BeganFrom(const PairTouch& t) const {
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
    return k;
}

// A trigger riding on a Rigidbody reports the Rigidbody's velocity.
Vec3 PhysicsWorld::Impl::VelocityOf(const PhysicsBody& b) const {
    if (b.rb && b.rb->body_ && b.rb->body_->object) return ToVec(b.rb->body_->object->getLinearVelocity());
    if (b.motion == Motion::Static || !b.object) return Vec3(0.f);
    return ToVec(b.object->getLinearVelocity());
}

}  // namespace engine
