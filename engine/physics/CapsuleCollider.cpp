/*
 * Turns the capsule's fields and the node's scale into a world-size primitive.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDesc CapsuleCollider::Describe(const Vec3& scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.axis = std::clamp(static_cast<int>(direction), 0, 2);
    // The larger cross scale keeps the section round: scales 1 and 3 give 3.
    float across = std::max(scale[(d.axis + 1) % 3], scale[(d.axis + 2) % 3]);
    d.radius = std::abs(radius) * across;
    d.halfHeight = std::max(std::abs(height) * scale[d.axis] * 0.5f - d.radius, 0.f);
    d.center = center;
    return d;
}

}  // namespace engine
