#pragma once
// A simulated body. Put it on the node that moves; the colliders on that node
// and below it make up its shape (none: it still falls, but touches nothing).
//
// Dynamic bodies are moved by the physics step, which writes their world
// position and rotation back to the node (whatever its parent). Kinematic
// bodies follow their node every step and push dynamic bodies aside. A node
// moved by code takes its dynamic body with it (a teleport).
//
// The plain fields are read before every step. Velocities live in the
// simulation and are read and written at once.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct PhysicsBody;

class Rigidbody : public Component {
public:
    enum class ForceMode {
        Force,           ///< newtons, spread over the next step
        Acceleration,    ///< units/s², over the next step, whatever the mass
        Impulse,         ///< newton-seconds, at once
        VelocityChange,  ///< units/s, at once, whatever the mass
    };
    /// Bits of `constraints`.
    enum Constraint : uint32_t {
        kFreezePositionX = 1u << 0,
        kFreezePositionY = 1u << 1,
        kFreezePositionZ = 1u << 2,
        kFreezeRotationX = 1u << 3,
        kFreezeRotationY = 1u << 4,
        kFreezeRotationZ = 1u << 5,
        kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
        kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    };

    Rigidbody() = default;
    explicit Rigidbody(float bodyMass) : mass(bodyMass) {}
    ~Rigidbody() override;

    /// Kilograms, typical 0.1 (an arrow) to 10; a value <= 0 is logged and 1 is used.
    float mass = 1.f;
    /// Whether the world's gravity pulls this body.
    bool useGravity = true;
    /// Moved by its node (code or animation) instead of by forces.
    bool isKinematic = false;
    /// Fraction of the linear speed lost per second, 0..1.
    float drag = 0.f;
    /// Fraction of the angular speed lost per second, 0..1.
    float angularDrag = 0.05f;
    /// Frozen axes, a mix of the Constraint bits (kFreezeRotation keeps it upright).
    uint32_t constraints = 0;
    /// Continuous collision: when the body moves more than half its thinnest
    /// extent in a step (or a kinematic body sweeps past it that fast) its path
    /// is swept, so that it never passes through thin or swinging colliders.
    bool continuousCollision = true;

    /// World velocity in units per second (a kinematic body: how fast its node moved in the last step).
    Vec3 velocity() const;
    /// On a kinematic body the velocity waits until the body is let go (isKinematic = false).
    void SetVelocity(const Vec3& v);
    /// World angular velocity in radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    /// Pushes the body's centre (dynamic bodies only).
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A body at rest for a while sleeps until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    PhysicsBody* body_ = nullptr;
    bool registered_ = false;
    // Motion waiting for a dynamic body (before its first step, while disabled or kinematic).
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    Vec3 force_{0.f};
};

}  // namespace engine
