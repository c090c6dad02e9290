#pragma once
// A sphere collider; a non-uniform node scale takes its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, const Vec3& sphereCenter = Vec3(0.f)) : radius(sphereRadius) {
        center = sphereCenter;
    }

    float radius = 0.5f;

    ShapeDesc Describe(const Vec3& scale) const override;
};

}  // namespace engine
