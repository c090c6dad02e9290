/*
 * Finds the distance at which a ray enters a box, sphere or capsule centred at the origin, with
 * the outward normal there. RayEnterShape picks the routine from the shape's kind; the capsule
 * routine solves its side itself and hands its round ends to the sphere routine. The sphere
 * formula leaves out the division by the direction's squared length, so it holds only for unit
 * directions.
 */
#include "engine/physics/RayShapes.h"

#include <cmath>

namespace engine {

namespace {
// Points this close to a surface count as on it: the ray must come from outside.
constexpr float kSurfaceSlop = 1e-5f;
}  // namespace

std::optional<RayEntry> RayEnterBox(const Vec3& o, const Vec3& d, const Vec3& h) {
    if (std::abs(o.x) <= h.x + kSurfaceSlop && std::abs(o.y) <= h.y + kSurfaceSlop &&
        std::abs(o.z) <= h.z + kSurfaceSlop)
        return std::nullopt;
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = -1;
    // Each axis narrows the stretch of ray inside the box: the latest entry and the earliest exit
    // win. From (-3, 0, 0) along +x with half extents of 1, x gives 2 to 4, so the distance is 2
    // and the normal is -x.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i];
        float t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
    }
    if (enterAxis < 0 || enter > exit || enter < 0.f) return std::nullopt;
    RayEntry e;
    e.distance = enter;
    e.normal[enterAxis] = d[enterAxis] > 0.f ? -1.f : 1.f;
    return e;
}

std::optional<RayEntry> RayEnterSphere(const Vec3& o, const Vec3& d, float r) {
    float c = glm::dot(o, o) - r * r;
    float b = glm::dot(o, d);
    // c compares squared lengths, so the slop is scaled by 2r, the first-order growth of r
    // squared. With b >= 0 the ray is not approaching the centre.
    if (c <= 2.f * r * kSurfaceSlop || b >= 0.f) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    float t = std::max(-b - std::sqrt(disc), 0.f);
    return RayEntry{t, glm::normalize(o + d * t)};
}

std::optional<RayEntry> RayEnterCapsule(const Vec3& o, const Vec3& d, float r, float hh, int axis) {
    Vec3 tip(0.f);
    tip[axis] = hh;
    // Inside: within r of the inner segment.
    Vec3 closest(0.f);
    closest[axis] = std::clamp(o[axis], -hh, hh);
    if (glm::length(o - closest) <= r + kSurfaceSlop) return std::nullopt;

    std::optional<RayEntry> best;
    auto keep = [&best](std::optional<RayEntry> e) {
        if (e && (!best || e->distance < best->distance)) best = e;
    };
    // The side: an infinite cylinder about the axis, kept where it lies between the caps.
    Vec3 op = o, dp = d;
    op[axis] = 0.f;
    dp[axis] = 0.f;
    float a = glm::dot(dp, dp);
    float c = glm::dot(op, op) - r * r;
    // A ray parallel to the axis, or starting within the infinite cylinder, can only enter through
    // a cap.
    if (a > 1e-12f && c > 0.f) {
        float b = glm::dot(op, dp);
        float disc = b * b - a * c;
        if (b < 0.f && disc >= 0.f) {
            // t also holds for the full ray, since flattening both vectors keeps the parameter.
            float t = (-b - std::sqrt(disc)) / a;
            Vec3 p = o + d * t;
            if (std::abs(p[axis]) <= hh) {
                Vec3 n = p;
                n[axis] = 0.f;
                keep(RayEntry{t, glm::normalize(n)});
            }
        }
    }
    // The caps, as whole spheres: where the sphere is entered beyond the side, the cap is.
    for (float side : {-1.f, 1.f}) {
        // Shifting the origin by the cap's centre changes neither distance nor normal.
        if (auto e = RayEnterSphere(o - tip * side, d, r)) keep(e);
    }
    return best;
}

std::optional<RayEntry> RayEnterShape(const Vec3& o, const Vec3& d, const ShapeDesc& s) {
    switch (s.kind) {
        case ShapeDesc::Kind::Box:
            return RayEnterBox(o, d, s.halfExtents);
        case ShapeDesc::Kind::Sphere:
            return RayEnterSphere(o, d, s.radius);
        case ShapeDesc::Kind::Capsule:
            return RayEnterCapsule(o, d, s.radius, s.halfHeight, s.axis);
    }
    return std::nullopt;
}

}  // namespace engine
