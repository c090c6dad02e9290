#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/Antialiasing.h"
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

struct Profile {
    int profile, major, minor;
};
#ifdef __EMSCRIPTEN__
// A browser has WebGL 2 (OpenGL ES 3.0) only; asking for a desktop profile would get it all the same and
// compile the wrong shader dialect.
constexpr Profile kProfiles[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#else
constexpr Profile kProfiles[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#endif

// GL_RENDERER of the current context, read without the renderer's function table (not loaded yet).
std::string CurrentRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A window and its context as one attempt made them.
struct Opened {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string renderer;
    int samples = 0;
};

Opened TryOpen(const WindowOptions& options, const Profile& p, int samples, Uint32 flags, std::string& why) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#ifdef __EMSCRIPTEN__
    // An opaque canvas: nothing of the page shows through, and the browser need not blend the picture.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Opened o;
    o.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!o.window) {
        why = SDL_GetError();
        return {};
    }
    o.context = SDL_GL_CreateContext(o.window);
    if (!o.context) {
        why = SDL_GetError();
        SDL_DestroyWindow(o.window);
        return {};
    }
    o.renderer = CurrentRenderer();
    int got = 0;
    if (samples > 0 && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got) == 0) o.samples = got;
    return o;
}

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
    // The page asked its WebGL for the renderer's name before the program started: no multisampling under a
    // software renderer (SwiftShader), where it would cost more than the frame, and a pixel budget.
    const std::string pageRenderer = PageRenderer();
    const int maxPixels = MaxDrawnPixels(pageRenderer);
    LogInfo("window: WebGL renderer '", pageRenderer, "': at most ", maxPixels, " pixels drawn");
    // The page sizes the drawing buffer (web/pre.js): the canvas's size at the screen's pixel ratio, capped.
    EM_ASM({ Module.bulwarkMaxPixels = $0; }, maxPixels);
#endif
    std::unique_ptr<Window> w(new Window);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool probe = options.samples < 0;
#ifdef __EMSCRIPTEN__
    // A browser's canvas keeps the context it was first given: the renderer is the one the page named.
    const int first = probe ? ChooseSamples(pageRenderer, std::nullopt) : options.samples;
#else
    // The renderer is known only once a context exists: a first one without samples tells it, and is kept
    // when the renderer should draw without (a software one); only a GPU's window opens a second time.
    const int first = probe ? 0 : options.samples;
#endif
    // Shown only once it is the window that stays.
    const bool hiddenFirst = probe && first == 0 && options.visible;
    flags |= options.visible && !hiddenFirst ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    std::string why;
    for (const Profile& p : kProfiles) {
        // A driver without the samples asked for still draws: then without them.
        Opened o = TryOpen(options, p, first, flags, why);
        if (!o.context && first > 0) o = TryOpen(options, p, 0, flags, why);
        if (!o.context) continue;
#ifdef __EMSCRIPTEN__
        const bool reopen = false;  // the page's canvas keeps its first context
#else
        const bool reopen = probe && first == 0;
#endif
        if (reopen) {
            if (const int wanted = ChooseSamples(o.renderer, std::nullopt); wanted > 0) {
                SDL_GL_DeleteContext(o.context);
                SDL_DestroyWindow(o.window);
                o = TryOpen(options, p, wanted, flags, why);
                if (!o.context) o = TryOpen(options, p, 0, flags, why);
                if (!o.context) continue;
            }
        }
#ifndef __EMSCRIPTEN__
        // Resizable to any shape, but never so small that the interface's text and controls become specks.
        // (A page's canvas is as large as the page lays it out: a minimum there would only squeeze the
        // picture into it.)
        SDL_SetWindowMinimumSize(o.window, kMinWidth, kMinHeight);
#endif
        w->window_ = o.window;
        w->context_ = o.context;
        w->es_ = p.profile == SDL_GL_CONTEXT_PROFILE_ES;
        w->renderer_ = std::move(o.renderer);
        w->samples_ = o.samples;
        break;
    }
    if (!w->context_) {
        LogError("window: no OpenGL 3.3 or OpenGL ES 3.0 context: ", why);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (failure) *failure = Failure::NoContext;
        return nullptr;
    }
    if (hiddenFirst) SDL_ShowWindow(static_cast<SDL_Window*>(w->window_));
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

void Window::ShowBlank(float r, float g, float b) {
    using ClearColor = void (*)(float, float, float, float);
    using Clear = void (*)(unsigned);
    constexpr unsigned kColorBufferBit = 0x4000;
    auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear) return;
    clearColor(r, g, b, 1.f);
    clear(kColorBufferBit);
    Swap();
}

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
