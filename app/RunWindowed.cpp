// Until the window backend lands, the windowed loop is the headless one.
#include <cstdio>

#include "app/Run.h"

namespace app {

int RunWindowed(engine::World& world, const Options& options) {
    std::fprintf(stderr, "no window backend in this build: running headless\n");
    return RunHeadless(world, options);
}

}  // namespace app
