// The windowed frame loop: SDL events into engine input, a frame of the World
// with the real frame time, drawing, swap. Also the app lifecycle (pause when
// the app loses focus or goes to the background, resume when it is back), the
// on-screen log viewer (left out with the test controls), and the screenshot mode (--screenshot FILE
// --frames N).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/FrameInput.h"
#include "app/Run.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserFrames.h"
#endif
#include "engine/log/Log.h"
#include "engine/platform/Antialiasing.h"
#include "engine/platform/Controllers.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#if BULWARK_TEST_CONTROLS
#include "engine/render/LogViewer.h"
#endif
#include "engine/render/Pictures.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#if BULWARK_HAS_UI
#include "engine/ui/UiSystem.h"
#endif
#include "game/core/ProductNames.h"

namespace app {

namespace {

constexpr float kNormalDt = 1.f / 60.f;

// Adds the renderer to the world and joins it to the interface for the loop's life; undoes it after,
// while the window's context is still there.
class Wiring {
public:
    explicit Wiring(engine::World& world) : world_(world), renderer_(&world.AddService<engine::Renderer>(world)) {
        [[maybe_unused]] engine::Renderer& renderer = *renderer_;
#if BULWARK_TEST_CONTROLS
        renderer.SetDebugOverlay([this](engine::UiPainter& p) { log_.Draw(p, renderer_->canvasSize()); });
#endif
#if BULWARK_HAS_UI
        if (auto* ui = world.GetService<engine::ui::UiSystem>()) {
            ui->loadPicture = [&world, &renderer](std::string_view path) {
                return renderer.pictures().Load(world.resources(), path);
            };
            renderer.SetOverlay([ui](engine::UiPainter& p) { ui->Draw(p); });
        }
#endif
    }
    ~Wiring() {
#if BULWARK_HAS_UI
        if (auto* ui = world_.GetService<engine::ui::UiSystem>()) ui->loadPicture = nullptr;
#endif
        world_.RemoveService(*renderer_);
    }
    engine::Renderer& renderer() { return *renderer_; }
#if BULWARK_TEST_CONTROLS
    void ToggleLog() { log_.Toggle(); }
#endif
    void SetSurface(const engine::Window& window) {
        const engine::Vec2 size = window.size();
        renderer_->SetSurface(window.drawableSize(), size);
#if BULWARK_HAS_UI
        if (auto* ui = world_.GetService<engine::ui::UiSystem>())
            ui->SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
#endif
    }

private:
    engine::World& world_;
    engine::Renderer* renderer_;
#if BULWARK_TEST_CONTROLS
    engine::LogViewer log_;  // the recent log lines over the picture: a developer's tool
#endif
};

void PauseApp(engine::World& world) {
    engine::Lifecycle::instance().Pause();
    // A phone may give no more time after this: what is stored must be on disk now.
    if (engine::Store* store = world.store()) store->Flush();
    if (world.trace().on()) world.trace().Record("app", {{"state", "pause"}});
}

void ResumeApp(engine::World& world) {
    engine::Lifecycle::instance().Resume();
    if (world.trace().on()) world.trace().Record("app", {{"state", "resume"}});
}

// Each frame's real duration in milliseconds, one a line (what scripts/bench.sh reads).
void SaveFrameTimes(const std::string& file, const std::vector<double>& seconds) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        engine::LogUserError("--frame-times: cannot write ", file);
        return;
    }
    for (double s : seconds) std::fprintf(out, "%.3f\n", s * 1000.0);
    std::fclose(out);
}

int SaveScreenshot(const engine::Renderer& renderer, const std::string& file) {
    const engine::Vec2 size = renderer.framebufferSize();
    const std::vector<uint8_t> pixels = renderer.ReadFramebuffer();
    if (!engine::SavePng(file, static_cast<int>(size.x), static_cast<int>(size.y), pixels)) return 1;
    engine::LogInfo("screenshot saved: ", file);
    return 0;
}

// The samples to open with: --msaa (kept for later runs), else the kept choice, else -1 (the renderer's).
int SamplesAskedFor(const Options& options, const std::filesystem::path& folder) {
    if (folder.empty()) return options.msaa >= 0 ? options.msaa : -1;
    if (options.msaa == Options::kMsaaAuto) engine::KeepSampleChoice(folder, std::nullopt);
    if (options.msaa >= 0) {
        engine::KeepSampleChoice(folder, options.msaa);
        return options.msaa;
    }
    return options.msaa == Options::kMsaaStored ? engine::KeptSampleChoice(folder).value_or(-1) : -1;
}

}  // namespace

OpenedWindow OpenWindow(const Options& options, const FrameInput* input, const std::filesystem::path& folder) {
    const bool screenshot = !options.screenshotFile.empty();
    engine::WindowOptions windowOptions;
    windowOptions.title = ProductNames::TITLE;
    windowOptions.visible = !screenshot;
    windowOptions.vsync = !screenshot;
    windowOptions.samples = SamplesAskedFor(options, folder);
    if (options.width > 0) {  // asked for: a replay recorded at another size then warns below
        windowOptions.width = options.width;
        windowOptions.height = options.height;
    } else if (const std::optional<engine::Vec2> screen = input ? input->replayScreen() : std::nullopt) {
        windowOptions.width = static_cast<int>(screen->x);  // the positions are in its pixels
        windowOptions.height = static_cast<int>(screen->y);
    }
    OpenedWindow opened;
    opened.window = engine::Window::Open(windowOptions, &opened.failure);
    if (engine::Window* window = opened.window.get()) {
        const int samples = window->samples();
        engine::LogInfo("render: ", window->renderer(), ", ",
                        samples > 0 ? std::to_string(samples) + "x multisampling" : std::string("no multisampling"),
                        windowOptions.samples >= 0 ? " (as asked)" : " (the renderer's choice)");
        window->ShowBlank();  // the window has a picture while the game starts
    }
    return opened;
}

int RunWindowed(engine::World& world, const Options& options, FrameInput* input, OpenedWindow* given) {
    FrameInput noInput;
    FrameInput& in = input ? *input : noInput;
    const bool screenshot = !options.screenshotFile.empty();
    OpenedWindow own;  // none given: the window is this run's, and closes at its end
    OpenedWindow& opened = given ? *given : own;
    if (!opened.window && opened.failure == engine::Window::Failure::None) opened = OpenWindow(options, &in);
    engine::Window* window = opened.window.get();
    const engine::Window::Failure failure = opened.failure;
    if (!window) {
        if (screenshot || engine::Window::OffscreenAsked()) {
            engine::LogUserError("cannot draw without a display or an OpenGL context ",
                                 "(for screenshots try SDL_VIDEODRIVER=offscreen)");
            return 1;
        }
        engine::LogUserInfo(failure == engine::Window::Failure::NoDisplay ? "no display: running headless"
                                                                          : "no OpenGL: running headless");
        return RunHeadless(world, options, &in);
    }
    // What draws and how finely, in a line of its own: runs on different machines differ here alone.
    world.trace().Record("renderer", {{"renderer", window->renderer()}, {"samples", window->samples()}});
    Wiring wiring(world);
    engine::Renderer& renderer = wiring.renderer();
    if (opened.pictures) renderer.pictures().UseDecodedAhead(std::move(opened.pictures));
    if (!renderer.gpu() && screenshot) return 1;
    engine::SdlInput devices;
    engine::Controllers controllers;  // so that haptic pulses rumble a connected game controller
    // A replay or the bot plays the input: what the devices say still closes the window, but reaches no game.
    engine::Input unplayed;
    engine::Input& fed = in.drivesInput() ? unplayed : world.input();
    if (in.replayScreen() && window->size() != *in.replayScreen())
        engine::LogUserWarning("replay: the window is ", window->size().x, " x ", window->size().y,
                               ", not the recorded ", in.replayScreen()->x, " x ", in.replayScreen()->y,
                               "; positions may miss");
    if (!in.Start(window->size())) return 1;

    const long long frames = screenshot ? std::max(1LL, options.frames) : options.frames;
    const float fixedDt = options.dt > 0.f ? options.dt : (screenshot ? kNormalDt : 0.f);
    double last = engine::Window::Now();
    bool paused = false, justResumed = true;
    long long frame = 0;
    int code = 0;
    std::vector<double> frameTimes;  // --frame-times: from one frame's start to the next's
    // One frame; false once the loop is over (with `code` set).
    auto step = [&]() -> bool {
        if (frames >= 0 && frame >= frames) return false;
        const engine::PlatformEvents events = devices.Pump(fed, window->size());
        if (events.quit) return false;
#if BULWARK_TEST_CONTROLS
        if (events.toggleLog) wiring.ToggleLog();
#endif
        // A screenshot or a replay runs its frames whether or not the window has the focus.
        bool active = devices.active() || screenshot || in.drivesInput();
#ifdef __EMSCRIPTEN__
        active = active && !BrowserPageHidden();  // nothing runs a hidden page's frames anyway
#endif
        if (!active && !paused) {
            PauseApp(world);
            paused = true;
        } else if (active && paused) {
            ResumeApp(world);
            paused = false;
            justResumed = true;
        }
        if (paused) {  // game time stands still: no frames until the app is back
            engine::Window::WaitForEvents(100);
            return true;
        }
        const double now = engine::Window::Now();
        float dt = static_cast<float>(now - last);
        if (!options.frameTimesFile.empty() && frame > 0) frameTimes.push_back(now - last);
        last = now;
        if (justResumed) dt = kNormalDt;  // the first frame after a pause must not carry the paused span
        if (fixedDt > 0.f) dt = fixedDt;
        justResumed = false;
        if (!in.Next(world.input(), dt)) return false;  // the replay is over

        wiring.SetSurface(*window);
        world.Frame(dt);
        in.Done(dt, world.input());
        ++frame;
        if (screenshot && (frame == frames || in.replayOver())) {
            code = SaveScreenshot(renderer, options.screenshotFile);
            return false;
        }
        window->Swap();
        if (frame == 1 && opened.afterFirstFrame) opened.afterFirstFrame();
        return frames < 0 || frame < frames;
    };
#ifdef __EMSCRIPTEN__
    AtBrowserPageHidden([&] {
        if (paused) return;
        PauseApp(world);
        paused = true;
    });
    RunBrowserFrames(world, step);  // the page calls `step` once per animation frame from now on
#else
    while (step()) {
    }
#endif
    if (paused) ResumeApp(world);
    if (!options.frameTimesFile.empty()) {
        frameTimes.push_back(engine::Window::Now() - last);  // the last frame's
        SaveFrameTimes(options.frameTimesFile, frameTimes);
    }
    if (!in.Finish() && code == 0) code = 1;
    return code;
}

}  // namespace app
