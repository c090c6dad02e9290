#pragma once
// The frame loops: headless (fixed steps, no devices) and windowed.
#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

/// Runs frames without a window or sound device; returns the exit code.
int RunHeadless(engine::World& world, const Options& options);
/// Opens the window and runs until it is closed (or `frames` frames have run);
/// without a display, says so in one line and runs headless. Returns the exit code.
int RunWindowed(engine::World& world, const Options& options);

}  // namespace app
