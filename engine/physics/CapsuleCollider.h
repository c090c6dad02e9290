#pragma once
// A capsule collider: `height` is the full length including both caps, along
// the local axis `direction`; a height below 2 * radius makes it a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, Axis axis = Axis::Y,
                    const Vec3& capsuleCenter = Vec3(0.f))
        : radius(capsuleRadius), height(capsuleHeight), direction(axis) {
        center = capsuleCenter;
    }

    float radius = 0.5f;
    float height = 2.f;
    Axis direction = Axis::Y;

    ShapeDesc Describe(const Vec3& scale) const override;
};

}  // namespace engine
