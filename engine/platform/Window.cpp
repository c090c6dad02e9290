#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/DrawingQuality.h"
#endif

namespace engine {

namespace {

// Drivers SDL falls back to on its own when there is no screen: they show nothing.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

bool AskedFor(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver && std::strstr(asked, driver) != nullptr;
}

#ifndef __EMSCRIPTEN__
constexpr int kMinWidth = 240, kMinHeight = 320;
#endif

struct Attempt {
    int profile, major, minor, samples;
};

#ifdef __EMSCRIPTEN__
// The graphics renderer as the page's WebGL names it (web/shell.html asks before the program starts); ""
// when the browser does not say.
std::string PageRenderer() {
    char name[256] = {};
    EM_ASM({ stringToUTF8(Module.bulwarkRenderer || "", $0, $1); }, name, static_cast<int>(sizeof name));
    return name;
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, Failure* failure) {
    if (failure) *failure = Failure::None;
    // Each input reaches the game once: no mouse events made from touches, no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __linux__
    // Nothing to show on and nothing asked for: say so before SDL probes (and prints about) every driver.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (failure) *failure = Failure::NoDisplay;
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (failure) *failure = Failure::NoDisplay;
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (failure) *failure = Failure::NoDisplay;
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // A browser has WebGL 2 (OpenGL ES 3.0) only; asking for a desktop profile would get it all the same
    // and compile the wrong shader dialect.
    // No multisampling under a software renderer (SwiftShader), where it would cost more than the frame.
    const std::string renderer = PageRenderer();
    const int samples = MultisampleSamples(renderer);
    const int maxPixels = MaxDrawnPixels(renderer);
    LogInfo("window: WebGL renderer '", renderer, "': ", samples ? "4x multisampling" : "no multisampling",
            ", at most ", maxPixels, " pixels drawn");
    // The page sizes the drawing buffer (web/pre.js): the canvas's size at the screen's pixel ratio, capped.
    EM_ASM({ Module.bulwarkMaxPixels = $0; }, maxPixels);
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, samples}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
#else
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 4},
                                {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 4},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
#endif
    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    std::string why;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __EMSCRIPTEN__
        // An opaque canvas: nothing of the page shows through, and the browser need not blend the picture.
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
        SDL_Window* sw = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
        if (!sw) {
            why = SDL_GetError();
            continue;
        }
        SDL_GLContext ctx = SDL_GL_CreateContext(sw);
        if (!ctx) {
            why = SDL_GetError();
            SDL_DestroyWindow(sw);
            continue;
        }
#ifndef __EMSCRIPTEN__
        // Resizable to any shape, but never so small that the interface's text and controls become specks.
        // (A page's canvas is as large as the page lays it out: a minimum there would only squeeze the
        // picture into it.)
        SDL_SetWindowMinimumSize(sw, kMinWidth, kMinHeight);
#endif
        w->window_ = sw;
        w->context_ = ctx;
        w->es_ = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
        break;
    }
    if (!w->context_) {
        LogError("window: no OpenGL 3.3 or OpenGL ES 3.0 context: ", why);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (failure) *failure = Failure::NoContext;
        return nullptr;
    }
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) LogInfo("window: no vsync: ", SDL_GetError());
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    return Vec2(w, h);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return Vec2(w, h);
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

std::string Window::driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

}  // namespace engine

namespace engine {

bool Window::OffscreenAsked() { return AskedFor("offscreen"); }

double Window::Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void Window::WaitForEvents(int milliseconds) {
#ifdef __EMSCRIPTEN__
    // Nothing may block in a browser page (a wait there only spins): the page calls again next frame.
    (void)milliseconds;
#else
    SDL_WaitEventTimeout(nullptr, milliseconds);
#endif
}

}  // namespace engine
