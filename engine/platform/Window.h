#pragma once
// The program's window with its OpenGL context: portrait 540 x 960 by default,
// resizable, high-DPI aware, vsync on. Asks for OpenGL 3.3 core and falls back
// to OpenGL ES 3.0. Multisampling follows the renderer (Antialiasing.h: 4x on a GPU, none on a software
// renderer) unless the options name a sample count. In a browser: WebGL 2 on an opaque canvas, the renderer
// the page named, and a pixel budget (DrawingQuality.h).
//
// "No display" means SDL could not start video, or fell back on its own to a
// driver that shows nothing (offscreen, dummy) without being asked to. Setting
// SDL_VIDEODRIVER=offscreen asks for offscreen drawing (EGL), which then counts
// as a display: screenshots and tests draw for real without a screen.
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {

struct WindowOptions {
    std::string title;  ///< the program's name
    int width = 540;
    int height = 960;
    bool visible = true;
    bool vsync = true;
    /// Samples a pixel (0, 2 or 4); -1 chooses from the renderer (ChooseSamples).
    int samples = -1;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoContext };

    /// Opens the window; on failure returns null and says why in `failure` (and the log for NoContext).
    static std::unique_ptr<Window> Open(const WindowOptions& options, Failure* failure = nullptr);
    /// True when SDL_VIDEODRIVER asks for the offscreen driver (drawing without a screen, never headless).
    static bool OffscreenAsked();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in window pixels (input coordinates).
    Vec2 size() const;
    /// Size of the drawable in framebuffer pixels (larger than size() on high-DPI screens).
    Vec2 drawableSize() const;
    /// Shows the drawn frame.
    void Swap();
    /// Shows a frame of one colour (the default: the renderer's own when there is no camera), so that the
    /// window has a picture while the game behind it starts.
    void ShowBlank(float r = 0.1f, float g = 0.1f, float b = 0.12f);
    /// True for an OpenGL ES context.
    bool es() const { return es_; }
    /// What draws: the context's GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256 bits)", a GPU's name).
    const std::string& renderer() const { return renderer_; }
    /// The samples a pixel of the window's picture has (0: no multisampling).
    int samples() const { return samples_; }
    /// The name of SDL's video driver ("x11", "wayland", "offscreen", ...).
    std::string driver() const;
    /// Seconds on a steady high-resolution clock (for frame times).
    static double Now();
    /// Sleeps until an event arrives or `milliseconds` pass (while the app is paused).
    static void WaitForEvents(int milliseconds);

private:
    Window() = default;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool es_ = false;
    std::string renderer_;
    int samples_ = 0;
};

}  // namespace engine
