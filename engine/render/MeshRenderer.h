#pragma once
// Draws a mesh with a material at its node's transform, while the node is
// active in the hierarchy and the component is enabled.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

    MeshPtr mesh;
    /// The material as shared with other renderers (null draws white).
    MaterialPtr sharedMaterial;
    /// Drawn after everything else in 3D and over it (the throw line's dots).
    bool drawOnTop = false;

    /// This renderer's own material: copies the shared one on first use, so edits touch this renderer only.
    Material& material();
    /// The material that will be drawn (the instance if one was made, else the shared one; may be null).
    const Material* drawnMaterial() const { return sharedMaterial.get(); }
    bool hasInstance() const { return instanced_; }

private:
    bool instanced_ = false;
};

}  // namespace engine
