// Registration of colliders and rigidbodies with the physics service, and
// placing each collider in its body: the body of the nearest Rigidbody on its
// node or above, or a body of its own (static, kinematic, or a trigger).
#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/scene/World.h"

namespace engine {

using namespace phys;

namespace {

Slot SlotFor(Collider* c) {
    Slot s;
    s.collider = c;
    return s;
}

}  // namespace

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
            if (auto* rb = As<Rigidbody>(comp.get());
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

}  // namespace engine
