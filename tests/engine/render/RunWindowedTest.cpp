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
#include "engine/scene/World.h"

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
        // which keeps its allocations attributable for the leak checker (see LeakSuppressions.cpp).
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
    app::Options options;
    options.frames = 8;
    ASSERT_EQ(app::RunWindowed(world, options), 0);
    Lifecycle::instance().Remove(&returner);

    EXPECT_EQ(returner.seen, "pause resume ");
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

}  // namespace
