#pragma once
// The program's window with its OpenGL context: portrait 540 x 960 by default,
// resizable, high-DPI aware, vsync on. Asks for OpenGL 3.3 core and falls back
// to OpenGL ES 3.0, with 4x multisampling when the driver has it. In a browser: WebGL 2 on an opaque
// canvas, without multisampling under a software renderer and with a pixel budget (DrawingQuality.h).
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
    /// True for an OpenGL ES context.
    bool es() const { return es_; }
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
};

}  // namespace engine
