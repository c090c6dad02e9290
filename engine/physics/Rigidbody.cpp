/*
 * Ties a body component to the physics service and routes its motion calls. While the component
 * has both a service and a body, reads and writes go to the simulation; otherwise velocities and
 * pushes collect in the component's own fields. The service is looked up on enabling and kept from
 * then on, and disabling, destroying and the destructor each take the component out of it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Remove may already have run from OnDisable or OnDestroy, so it has to accept repeated calls.
    if (physics_) physics_->Remove(this);
}

void Rigidbody::OnEnable() {
    if (!physics_) physics_ = world().GetService<PhysicsWorld>();
    if (physics_) physics_->Add(this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Remove(this);
}

Vec3 Rigidbody::velocity() const { return physics_ && body_ ? physics_->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (physics_ && body_)
        physics_->SetVelocity(*this, v);
    else
        velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    return physics_ && body_ ? physics_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (physics_ && body_)
        physics_->SetAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (physics_ && body_) {
        physics_->AddForce(*this, force, mode);
        return;
    }
    // No body yet: keep the push for the body's first step.
    float m = mass > 0.f ? mass : 1.f;
    // With mass 2, an Acceleration of 3 stores a force of 6, and an Impulse of 10 adds 5 to the
    // velocity.
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * m;
            break;
        case ForceMode::Impulse:
            velocity_ += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

bool Rigidbody::IsSleeping() const { return physics_ && body_ && physics_->IsSleeping(*this); }

void Rigidbody::WakeUp() {
    if (physics_ && body_) physics_->WakeUp(*this);
}

}  // namespace engine
