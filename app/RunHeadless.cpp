/*
 * Steps the World in a plain loop, with each frame's input and time passing through FrameInput:
 * Start before the first frame, Next and Done around each one, Finish for the exit code.
 */
#include <optional>

#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/scene/World.h"
#if BULWARK_HAS_UI
#include "engine/ui/UiSystem.h"
#endif

namespace app {

namespace {

// The screen the interface lays itself out in (and input positions are in): --size's or a replay's, else
// the interface's own headless size.
std::optional<engine::Vec2> HeadlessScreen(engine::World& world, std::optional<engine::Vec2> replayed) {
#if BULWARK_HAS_UI
    // The size is read back from the interface, so a recording gets the one in use even when none
    // was asked for.
    if (auto* ui = world.GetService<engine::ui::UiSystem>()) {
        if (replayed) ui->SetScreenSize(static_cast<int>(replayed->x), static_cast<int>(replayed->y));
        return ui->screenSize();
    }
#endif
    (void)world;
    return replayed;
}

}  // namespace

int RunHeadless(engine::World& world, const Options& options, FrameInput* input) {
    FrameInput noInput;
    FrameInput& in = input ? *input : noInput;
    // An explicit count wins; a replay or driver otherwise runs until Next returns false; plain
    // runs get 600 frames, 10 seconds at 1/60.
    const long long frames = options.frames >= 0 ? options.frames : in.drivesInput() ? -1 : 600;
    const float dt = options.dt > 0.f ? options.dt : 1.f / 60.f;
    std::optional<engine::Vec2> screen = in.replayScreen();
    if (options.width > 0) screen = engine::Vec2(static_cast<float>(options.width), static_cast<float>(options.height));
    if (!in.Start(HeadlessScreen(world, screen))) return 1;
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        // Set afresh each time, because Next overwrites it with a replayed frame's time.
        float frameDt = dt;
        if (!in.Next(world.input(), frameDt)) break;
        world.Frame(frameDt);
        in.Done(frameDt, world.input());
    }
    return in.Finish() ? 0 : 1;
}

}  // namespace app
