// Keeping the simulation in step with the components: before each step or query
// it sees what changed (placement, shapes, child offsets, layers, the layer
// matrix) and takes the poses of moved nodes; after the step it writes the
// poses of dynamic bodies back to their nodes.
#include <cstring>

#include "engine/physics/BulletWorld.h"

namespace engine {

using namespace phys;

namespace {

// Bitwise, so that a NaN size (logged once when built) does not look changed at every step.
bool SameDesc(const ShapeDesc& a, const ShapeDesc& b) {
    static_assert(sizeof(ShapeDesc) == 10 * 4, "ShapeDesc is compared bitwise: no padding");
    return std::memcmp(&a, &b, sizeof(ShapeDesc)) == 0;
}

}  // namespace

// [SECTION] before a step or query

// Sees what changed in the components since the last step or query.
void PhysicsWorld::Impl::Validate() {
    if (placementDirty || PlacementChanged()) Place();
    for (auto& b : bodies)
        if (!b->dirty) CheckForChanges(*b);
    if (filterDirty) Refilter();
    for (auto& b : bodies)
        if (b->dirty) Rebuild(*b);
    for (auto& b : bodies) ApplySettings(*b);
}

// A Rigidbody switched on or off, or a collider out of its place (switched off,
// its node or a parent gained or lost a Rigidbody, its trigger flag flipped).
bool PhysicsWorld::Impl::PlacementChanged() const {
    for (Rigidbody* rb : rigidbodies)
        if (rb->destroyed() ? rb->body_ != nullptr : rb->body_ == nullptr) return true;
    for (Collider* c : colliders)
        if (!PlacedRight(*c)) return true;
    return false;
}

// Marks the body for a rebuild when its components changed what it is; a
// change of layer only puts it back into the world.
void PhysicsWorld::Impl::CheckForChanges(PhysicsBody& b) {
    if (b.own && b.trigger != b.own->isTrigger) b.dirty = true;
    if (b.rb && (b.motion == Motion::Kinematic) != b.rb->isKinematic) b.dirty = true;
    for (size_t i = 0; i < b.slots.size() && !b.dirty; ++i) CheckSlot(b, i);
    if (!b.dirty && b.node->layer != b.layer) {
        b.layer = b.node->layer;
        TakeOut(b);  // pairs are filtered when they form
        PutIn(b);
    }
}

// A changed shape needs a rebuild; a collider on a child node that moved inside
// its body moves its child shape (or, alone in its body, rebuilds it).
void PhysicsWorld::Impl::CheckSlot(PhysicsBody& b, size_t i) {
    Slot& s = b.slots[i];
    if (!SameDesc(s.collider->Describe(glm::abs(s.collider->node().lossyScale())), s.desc)) {
        b.dirty = true;
        return;
    }
    if (&s.collider->node() == b.frame) return;
    btTransform local = LocalOf(s, *b.frame);
    if (local.getOrigin() == s.local.getOrigin() && local.getRotation() == s.local.getRotation()) return;
    if (b.compound) {
        b.compound->updateChildTransform(static_cast<int>(i), local);
        s.local = local;
    } else {
        b.dirty = true;
    }
}

// The layer matrix changed: Bullet filters pairs only as they form, so every
// body goes out of the world and back in.
void PhysicsWorld::Impl::Refilter() {
    filterDirty = false;
    for (auto& b : bodies)
        if (b->inWorld) {
            TakeOut(*b);
            PutIn(*b);
        }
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

// [SECTION] after a step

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

}  // namespace engine
