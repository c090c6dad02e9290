#pragma once
// Exact ray entry into the collider primitives, in the primitive's own frame
// (centred on it, capsule along its axis). A ray whose origin lies inside or
// on the surface and leaves finds nothing, so a ray cast from a hit point
// along the reflected direction does not hit the same collider again.
#include <optional>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RayEntry {
    float distance = 0.f;  ///< along the unit direction
    Vec3 normal{0.f};      ///< unit outward normal at the entry point
};

/// `direction` must be unit length.
std::optional<RayEntry> RayEnterBox(const Vec3& origin, const Vec3& direction, const Vec3& halfExtents);
std::optional<RayEntry> RayEnterSphere(const Vec3& origin, const Vec3& direction, float radius);
std::optional<RayEntry> RayEnterCapsule(const Vec3& origin, const Vec3& direction, float radius, float halfHeight,
                                        int axis);
/// Dispatches on the primitive's kind (its centre and scale already applied by the caller).
std::optional<RayEntry> RayEnterShape(const Vec3& origin, const Vec3& direction, const ShapeDesc& shape);

}  // namespace engine
