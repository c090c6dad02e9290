#pragma once
// A box collider: `size` is the full edge length on each local axis.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& boxSize, const Vec3& boxCenter = Vec3(0.f)) : size(boxSize) { center = boxCenter; }

    Vec3 size{1.f};

    ShapeDesc Describe(const Vec3& scale) const override;
};

}  // namespace engine
