/*
 * Describes a box as scaled half extents.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ShapeDesc BoxCollider::Describe(const Vec3& scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    // Negative sizes or scales stay positive: 2 * -3 gives 3.
    d.halfExtents = glm::abs(size * scale) * 0.5f;
    d.center = center;
    return d;
}

}  // namespace engine
