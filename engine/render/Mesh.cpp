/*
 * Builds faceted geometry and measures its bounds. Adding triangles does not raise the version, so
 * a mesh that was already drawn needs MarkChanged() afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes constructed on different threads still get different ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside, const Vec4& color, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 g = glm::cross(b - a, c - a);
    const float len = glm::length(g);
    if (len < 1e-12f) return;  // degenerate: nothing to see
    const Vec3 centroid = (a + b + c) / 3.f;
    // The cross product must point towards `inside`. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1);
    // with `inside` at (0,0,-1) the dot product is -1, so b and c swap and the normal becomes
    // (0,0,1), away from `inside`. The uvs swap too, so each stays with its corner.
    if (glm::dot(g, inside - centroid) < 0.f) {
        std::swap(b, c);
        std::swap(ub, uc);
        g = -g;
    }
    const Vec3 normal = -g / len;
    vertices.push_back({a, normal, color, ua});
    vertices.push_back({b, normal, color, ub});
    vertices.push_back({c, normal, color, uc});
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& inside, const Vec4& color) {
    // Both triangles share the diagonal a-c, and each gets its own normal.
    AddTriangle(a, b, c, inside, color, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f});
    AddTriangle(a, c, d, inside, color, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f});
}

Vec3 Mesh::boundsMin() const {
    if (vertices.empty()) return Vec3(0.f);
    Vec3 m = vertices[0].position;
    for (auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

Vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return Vec3(0.f);
    Vec3 m = vertices[0].position;
    for (auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

}  // namespace engine
