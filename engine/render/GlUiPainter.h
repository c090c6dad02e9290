#pragma once
// The interface painter on OpenGL: rectangles and pictures with colour and
// alpha, anti-aliased rounded corners, horizontal, vertical and radial fills,
// rotation about a pivot, text through the text renderer (cached textures) and
// clipping by scissor. Coordinates are canvas pixels from the bottom-left; the
// canvas is stretched over the framebuffer given to Begin. Needs a current
// OpenGL context for its whole life.
#include <memory>
#include <vector>

#include "engine/render/Shaders.h"
#include "engine/render/TextTextures.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class GlUiPainter : public UiPainter {
public:
    explicit GlUiPainter(TextRenderer& text);
    ~GlUiPainter() override;
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    /// False once its shader could not be built (draws are then skipped). It is built at the first draw.
    bool ok() const { return !program_.failed(); }
    /// Starts drawing a canvas of `canvasSize` into the bound framebuffer of `framebufferPixels`.
    void Begin(Vec2 canvasSize, Vec2 framebufferPixels);
    /// Ends the canvas: clipping off, text cache aged by a frame.
    void End();
    Vec2 canvasSize() const { return canvas_; }

    void DrawImage(const UiImageDraw& d) override;
    void DrawText(const UiTextDraw& d) override;
    Vec2 MeasureText(std::string_view utf8, float fontSize) override;
    void PushClip(Vec2 min, Vec2 max) override;
    void PopClip() override;

    TextTextures& textTextures() { return texts_; }
    /// Draw calls issued since Begin.
    int drawCalls() const { return drawCalls_; }

private:
    struct Clip {
        Vec2 min, max;
    };
    void ApplyClip();
    /// Builds the program (once, at the first draw); false when it cannot be built.
    bool Built();
    /// Builds the program at the first draw and binds it (once a canvas); false when it cannot be built.
    bool Bind();
    /// Pixels of the framebuffer per canvas pixel (text is rendered at framebuffer resolution).
    float PixelScale() const;

    TextRenderer& text_;
    TextTextures texts_;
    shaders::LazyProgram program_{"ui", shaders::kUiVertex, shaders::kUiFragment};
    unsigned vao_ = 0, vbo_ = 0;
    bool bound_ = false;
    struct Locations;
    std::unique_ptr<Locations> loc_;
    Vec2 canvas_{1.f}, pixels_{1.f};
    std::vector<Clip> clips_;
    int drawCalls_ = 0;
};

}  // namespace engine
