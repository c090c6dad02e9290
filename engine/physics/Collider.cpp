/*
 * Keeps the collider's registration with the physics service in step with its enabled state.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() {
    // Null if the PhysicsWorld went first: its destructor clears this pointer.
    if (physics_) physics_->Remove(this);
}

void Collider::OnEnable() {
    if (!physics_) physics_ = world().GetService<PhysicsWorld>();
    if (physics_) physics_->Add(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Remove(this);
}

}  // namespace engine
