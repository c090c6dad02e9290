#pragma once
// The frame loops: headless (fixed steps, no devices) and windowed.
#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

class FrameInput;

/// Runs frames without a window or sound device; returns the exit code. With `input`, frames may come
/// from a replay (all of them, unless `frames` says fewer) and be recorded.
int RunHeadless(engine::World& world, const Options& options, FrameInput* input = nullptr);
/// Opens the window and runs until it is closed (or `frames` frames have run, or a replay ends);
/// without a display, says so in one line and runs headless. Returns the exit code.
int RunWindowed(engine::World& world, const Options& options, FrameInput* input = nullptr);

}  // namespace app
