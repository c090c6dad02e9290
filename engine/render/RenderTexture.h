#pragma once
// An offscreen RGBA picture that the renderer can draw a node subtree into
// (item icons from their 3D models). Usable as a UiPicture and readable back
// as pixels. Rows are stored top row first, like every other picture.
#include <cstdint>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace engine {

class RenderTexture {
public:
    /// Needs a current OpenGL context; check ok().
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    bool ok() const { return framebuffer_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    UiPicture picture() const { return {texture_, width_, height_}; }
    /// The pixels, RGBA8, top row first.
    std::vector<uint8_t> ReadPixels() const;
    /// Binds it as the drawing target (for the renderer).
    void Bind() const;
    /// Lets go of the OpenGL objects without deleting them, for a holder that outlives the renderer: their
    /// context may be gone already, and they with it. ok() is false after.
    void Forget() { framebuffer_ = texture_ = depth_ = 0; }

private:
    int width_, height_;
    unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
};

}  // namespace engine
