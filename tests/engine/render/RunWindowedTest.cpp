// The windowed loop as a whole, on the offscreen driver: frames, the app
// lifecycle (pause on focus loss, resume with a normal frame time) and the
// screenshot mode. Window events are fed through SDL's own queue.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Run.h"
#include "engine/log/Log.h"
#include "engine/platform/Lifecycle.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Records each frame's real time and, on a chosen frame, makes the app lose focus.
class FrameRecorder : public Component {
public:
    std::vector<float> dts;
    int loseFocusOnFrame = -1;
    void Update() override {
        dts.push_back(time().unscaledDeltaTime());
        if (static_cast<int>(dts.size()) == loseFocusOnFrame) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
};

// Sees the lifecycle and brings the app back as soon as it is paused.
class Returner : public LifecycleListener {
public:
    std::string seen;
    int framesAtPause = -1;
    FrameRecorder* recorder = nullptr;
    void OnAppPause() override {
        seen += "pause ";
        framesAtPause = static_cast<int>(recorder->dts.size());
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void OnAppResume() override { seen += "resume "; }
};

std::unique_ptr<Window>* keepDriverLoaded = nullptr;

class RunWindowedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Held open for the whole program so the GL driver stays loaded between the loop's own windows,
        // which keeps its allocations attributable for the leak checker (see tests/support/gl-driver.supp).
        WindowOptions o;
        o.visible = false;
        if (!keepDriverLoaded) keepDriverLoaded = new std::unique_ptr<Window>(Window::Open(o));
    }
    void SetUp() override {
        Log::SetEcho(false);
        recorder = world.CreateNode("Recorder")->AddComponent<FrameRecorder>();
    }
    World world;
    FrameRecorder* recorder = nullptr;
};

TEST_F(RunWindowedTest, LosingFocusPausesTheAppAndTheFirstFrameBackHasANormalTime) {
    recorder->loseFocusOnFrame = 3;
    Returner returner;
    returner.recorder = recorder;
    Lifecycle::instance().Add(&returner);
    world.trace().KeepInMemory(true);
    app::Options options;
    options.frames = 8;
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    Lifecycle::instance().Remove(&returner);

    EXPECT_EQ(returner.seen, "pause resume ");
    std::string traced;
    for (const auto& e : world.trace().Of("app")) traced += e.fields["state"].get<std::string>() + " ";
    EXPECT_EQ(traced, "pause resume ") << "the trace tells when the game stood still";
    EXPECT_EQ(returner.framesAtPause, 3) << "paused right after the frame that lost focus";
    EXPECT_FALSE(Lifecycle::instance().paused());
    ASSERT_EQ(recorder->dts.size(), 8u);
    EXPECT_FLOAT_EQ(recorder->dts[3], 1.f / 60.f) << "the paused span is not game time";
    for (float dt : recorder->dts) EXPECT_GT(dt, 0.f);
}

TEST_F(RunWindowedTest, ScreenshotModeRunsFixedStepsAndSavesThePicture) {
    const auto file = std::filesystem::temp_directory_path() / "bulwark_run_windowed.png";
    std::filesystem::remove(file);
    app::Options options;
    options.frames = 4;
    options.dt = 0.05f;
    options.screenshotFile = file.string();
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(recorder->dts, (std::vector<float>{0.05f, 0.05f, 0.05f, 0.05f}));
    EXPECT_EQ(world.time().frameCount(), 4);
}

// Opened at --size's shape, then resized by the player to another: the interface lays itself out in the new
// window from the next frame, and the view draws at its shape (keeping the framed width when taller).
class Resizer : public Component {
public:
    std::vector<Vec2> screens;
    std::vector<float> fieldsOfView;
    Camera* camera = nullptr;
    void Update() override {
        screens.push_back(world().GetService<ui::UiSystem>()->screenSize());
        fieldsOfView.push_back(camera->EffectiveFieldOfView());
        if (screens.size() == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 540, 1170);
    }
};

TEST_F(RunWindowedTest, TheWindowOpensAtTheAskedSizeAndFollowsAResize) {
    world.AddService<ui::UiSystem>(world);
    auto* resizer = world.CreateNode("Resizer")->AddComponent<Resizer>();
    resizer->camera = world.CreateNode("Camera")->AddComponent<Camera>();
    resizer->camera->fitAspect = 9.f / 16.f;
    app::Options options;
    options.frames = 5;
    options.width = 540;
    options.height = 960;
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    ASSERT_EQ(resizer->screens.size(), 5u);
    EXPECT_EQ(resizer->screens[0], Vec2(540.f, 960.f));
    EXPECT_EQ(resizer->screens[4], Vec2(540.f, 1170.f));
    EXPECT_FLOAT_EQ(resizer->fieldsOfView[1], 50.f) << "framed at 9:16";
    EXPECT_GT(resizer->fieldsOfView[4], 58.f) << "taller: the same width, more above and below";
}

// The renderer and its samples are a trace line of their own, after the run's; on this software renderer the
// window draws without multisampling unless asked for it.
TEST_F(RunWindowedTest, TheRendererAndItsSamplesGoToATraceLineOfTheirOwn) {
    world.trace().KeepInMemory(true);
    for (int asked : {app::Options::kMsaaStored, 4, 0}) {
        world.trace().Clear();
        app::Options options;
        options.frames = 1;
        options.msaa = asked;
        ASSERT_EQ(app::RunWindowed(world, options), 0);
        const std::vector<TraceEvent> lines = world.trace().Of("renderer");
        ASSERT_EQ(lines.size(), 1u) << "asked " << asked;
        const std::string renderer = lines[0].fields.at("renderer");
        EXPECT_NE(renderer.find("llvmpipe"), std::string::npos) << renderer;
        EXPECT_EQ(lines[0].fields.at("samples"), asked == 4 ? 4 : 0) << "asked " << asked;
    }
}

}  // namespace
