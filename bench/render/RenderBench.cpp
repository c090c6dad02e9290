// Frame time of the test scene (3D, particles, interface with text) drawn
// offscreen through SDL's offscreen driver; each iteration is one World frame
// including drawing, finished on the GPU. Reported as mean and median.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "tests/engine/render/TestScene.h"

namespace {

using namespace engine;

void BM_TestSceneFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetEcho(false);
    WindowOptions o;
    o.visible = false;
    o.vsync = false;
    auto window = Window::Open(o);
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    World world;
    Renderer& renderer = world.AddService<Renderer>(world);
    testscene::Build(world);
    const Vec2 size = window->drawableSize();
    renderer.SetSurface(size, size);
    renderer.SetOverlay([size](UiPainter& p) { testscene::DrawOverlay(p, size); });
    world.Frame(1.f / 60.f);  // uploads and text textures happen once, before timing
    for (auto _ : state) {
        world.Frame(1.f / 60.f);
        renderer.Finish();
    }
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["draws"] = renderer.stats().meshes + renderer.stats().uiDraws;
}
BENCHMARK(BM_TestSceneFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
