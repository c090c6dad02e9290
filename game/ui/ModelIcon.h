#pragma once
// An item's icon drawn from its 3D model: the template is built out of sight, framed by a camera of its own
// from the front and a little to the side, drawn into an offscreen picture and removed again in the same
// call. The picture belongs to the renderer's pictures; give it back with Release when it is no longer shown.
//
//   UiPicture icon = ModelIcon::Render(world, "Shields/Models/3", 256);
//   if (icon.texture) image->SetPicture(icon); else fallback->SetActive(true);
#include <string_view>

#include "engine/ui/UiPainter.h"

namespace engine {
class World;
}

class ModelIcon {
public:
    ModelIcon() = delete;
    /// A `size` x `size` picture of the template at `templatePath` on a clear background. Empty (texture 0)
    /// when nothing can be drawn: no renderer (headless), no such template (logged once per path), or a
    /// template with no mesh.
    static engine::UiPicture Render(engine::World& world, std::string_view templatePath, int size);
    /// Frees a picture made by Render, while the renderer that made it is still in the world.
    static void Release(engine::World& world, const engine::UiPicture& picture);
};
