#pragma once
// The frame loops: headless (fixed steps, no devices) and windowed.
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Options.h"
#include "engine/platform/Window.h"
#include "engine/render/PngAhead.h"

namespace engine {
class World;
}

namespace app {

class FrameInput;

/// Runs frames without a window or sound device; returns the exit code. With `input`, frames may come
/// from a replay (all of them, unless `frames` says fewer) and be recorded.
int RunHeadless(engine::World& world, const Options& options, FrameInput* input = nullptr);
/// A windowed run's window, opened before the game starts, or why there is none.
struct OpenedWindow {
    std::unique_ptr<engine::Window> window;
    engine::Window::Failure failure = engine::Window::Failure::None;
    std::shared_ptr<engine::PngAhead> pictures;  ///< the first screen's pictures, decoded beside the opening
    std::function<void()> afterFirstFrame;       ///< called once the run's first frame is shown
};
/// Opens the window (at --size, else the replay's screen) with the samples --msaa asks for, else those
/// kept in `folder` by an earlier --msaa, else the renderer's choice, and shows a first, plain frame at
/// once. An explicit --msaa is kept in `folder` (none: nothing is kept or read).
OpenedWindow OpenWindow(const Options& options, const FrameInput* input, const std::filesystem::path& folder = {});
/// Runs in `opened`'s window (opening one when it is empty and nothing failed) until it is closed (or
/// `frames` frames have run, or a replay ends); without a display, says so in one line and runs headless.
/// Returns the exit code. A window in `opened` is still the caller's after the run; without `opened`, the
/// run's window closes at its end.
int RunWindowed(engine::World& world, const Options& options, FrameInput* input = nullptr,
                OpenedWindow* opened = nullptr);

}  // namespace app
