#pragma once
// A triangle mesh in the faceted low-poly style: every triangle has its own
// three vertices and one normal (the face's), so lighting shows each facet.
// Triangles are wound counter-clockwise as seen on screen from outside, which
// in our left-handed world means cross(b - a, c - a) points INTO the mesh.
// Meshes are plain data, shared between renderers; the renderer uploads them
// when first drawn and again after MarkChanged().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec4 color{1.f};  ///< multiplied with the material colour
    Vec2 uv{0.f};     ///< for an optional material texture
};

class Mesh {
public:
    Mesh();
    /// Three vertices per triangle.
    std::vector<MeshVertex> vertices;

    /// Adds a triangle whose front faces away from `inside`: swaps b and c when needed and sets the face normal.
    void AddTriangle(Vec3 a, Vec3 b, Vec3 c, const Vec3& inside, const Vec4& color, Vec2 ua = {}, Vec2 ub = {},
                     Vec2 uc = {});
    /// Adds a quad (a, b, c, d in order around it) as two triangles facing away from `inside`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& inside, const Vec4& color);
    int triangleCount() const { return static_cast<int>(vertices.size() / 3); }

    /// Call after editing vertices so the renderer uploads them again.
    void MarkChanged() { ++version_; }
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }
    /// Axis-aligned bounds of the vertices in mesh space (zero when empty).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;

private:
    uint64_t id_;
    uint32_t version_ = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
