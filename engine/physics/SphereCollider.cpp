/*
 * Describes a sphere to the physics code: radius 0.5 under scale (1, 2, 3) becomes 1.5, the centre
 * stays unscaled.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDesc SphereCollider::Describe(const Vec3& scale) const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    d.center = center;
    return d;
}

}  // namespace engine
