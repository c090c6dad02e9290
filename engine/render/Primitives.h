#pragma once
// Meshes built from primitives, centred on the origin, their axis along y.
// Every builder gives faceted triangles facing outwards (see Mesh.h). Models
// are made by merging several primitives, each with its own transform and
// colour, into one mesh: one upload and one draw for a whole figure.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

/// A box of `size` (full edge lengths).
MeshPtr MakeBox(Vec3 size = Vec3(1.f), Vec4 color = Vec4(1.f));
/// An icosphere: 0 subdivisions is an icosahedron (20 faces), 1 gives 80, 2 gives 320.
MeshPtr MakeSphere(float radius = 0.5f, int subdivisions = 1, Vec4 color = Vec4(1.f));
/// A cylinder from y = -height/2 to +height/2 with `segments` sides (at least 3).
MeshPtr MakeCylinder(float radius = 0.5f, float height = 1.f, int segments = 12, Vec4 color = Vec4(1.f));
/// A cone, base at y = -height/2, apex at +height/2.
MeshPtr MakeCone(float radius = 0.5f, float height = 1.f, int segments = 12, Vec4 color = Vec4(1.f));
/// A capsule `height` tall in all (at least 2 * radius), with `rings` bands per half sphere.
MeshPtr MakeCapsule(float radius = 0.5f, float height = 2.f, int segments = 12, int rings = 3, Vec4 color = Vec4(1.f));
/// A flat rectangle in the xz plane facing +y.
MeshPtr MakePlane(Vec2 size = Vec2(1.f), Vec4 color = Vec4(1.f));

/// One piece of a merged mesh.
struct MeshPart {
    MeshPtr mesh;
    Mat4 transform{1.f};  ///< mesh space to the merged mesh's space
    Vec4 color{1.f};      ///< multiplied with the piece's vertex colours
};
/// Helper for parts: translation, Euler rotation in degrees (z, x, y) and scale.
Mat4 PartTransform(Vec3 position, Vec3 eulerDegrees = Vec3(0.f), Vec3 scale = Vec3(1.f));
/// All parts in one mesh; null parts are skipped. Mirroring transforms keep the faces outward.
MeshPtr MergeMeshes(const std::vector<MeshPart>& parts);

}  // namespace engine
