#include "engine/scene/World.h"

#include "app/Run.h"

namespace app {

int RunHeadless(engine::World& world, const Options& options) {
    const long long frames = options.frames < 0 ? 600 : options.frames;
    const float dt = options.dt > 0.f ? options.dt : 1.f / 60.f;
    for (long long i = 0; i < frames; ++i) world.Frame(dt);
    return 0;
}

}  // namespace app
