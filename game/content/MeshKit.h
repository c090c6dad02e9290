#pragma once
// Helpers for the low-poly models: a list of scaled, turned and coloured unit shapes that merges into one
// mesh (one draw per model), a cache of finished models, and a node that draws a mesh. Meshes are plain
// data, made once and shared, so a reloaded scene uploads nothing new.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace engine {
class MeshRenderer;
class Node;
}  // namespace engine

namespace meshkit {

/// Unit shapes: a box of edge 1, a sphere, cylinder and cone of diameter 1 and height 1 (axis along y); a
/// disc is a cylinder with more sides, for big round things (shields).
enum class Shape { Box, Sphere, Cylinder, Cone, Disc };

class PartList {
public:
    /// Adds `shape` scaled to `size` (full extents), turned by `euler` degrees (z, x, y) and centred at `at`.
    PartList& Add(Shape shape, engine::Vec3 at, engine::Vec3 size, engine::Vec4 color,
                  engine::Vec3 euler = engine::Vec3(0.f));
    /// Adds every part of `other`, moved by `offset`.
    PartList& Append(const PartList& other, engine::Vec3 offset = engine::Vec3(0.f));
    /// All parts in one mesh.
    engine::MeshPtr Merge() const;
    bool empty() const { return parts_.empty(); }

private:
    std::vector<engine::MeshPart> parts_;
};

/// One mesh of `model` with an outline: `shell` (the model's shapes made a little larger) turned inside out, so
/// that only its far side draws and it shows as a rim round the model's silhouette. Still one draw, and
/// nothing but the model's own material (a weak GPU draws it as cheaply as the model alone).
engine::MeshPtr Outlined(const PartList& model, const PartList& shell);
/// The model made by `make`, made once per program under `key` and shared by every scene load after.
const engine::MeshPtr& Cached(const std::string& key, const std::function<engine::MeshPtr()>& make);
/// The shared unit mesh of a shape.
const engine::MeshPtr& UnitMesh(Shape shape);
/// A shared white material: the vertex colours carry the look.
const engine::MaterialPtr& VertexColors();
/// A shared material that ignores the light (the haze ground, glows).
engine::MaterialPtr Unlit(engine::Vec4 color);
/// Gives `node` a renderer of `mesh` (material: VertexColors() when none is given).
engine::MeshRenderer* Draw(engine::Node& node, engine::MeshPtr mesh, engine::MaterialPtr material = nullptr);

}  // namespace meshkit
