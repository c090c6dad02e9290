#pragma once
// How a mesh looks: a colour with alpha, an optional texture with offset and
// scale, and whether it is drawn as transparent (after the opaque meshes,
// back to front). A material can be shared by many renderers; a renderer can
// also take its own copy (an "instance") to fade or tint one object alone.
#include <memory>

#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {

struct Material {
    Vec4 color{1.f};          ///< straight alpha; multiplied with vertex colours and the texture
    UiPicture texture;        ///< texture 0: none
    Vec2 textureOffset{0.f};  ///< added to the mesh's uv after scaling (scrolling textures)
    Vec2 textureScale{1.f};
    bool transparent = false;  ///< blended and sorted back to front; opaque ignores alpha
    bool unlit = false;        ///< colour as is, no sun or ambient (glows, sky decorations)

    /// A new shared material of one colour (transparent when alpha < 1).
    static std::shared_ptr<Material> Make(Vec4 color);
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
