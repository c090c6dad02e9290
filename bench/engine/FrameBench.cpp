// The engine core's own costs: one frame of an empty scene, and resuming
// many routines.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

using namespace engine;

namespace {
struct Host : Component {};

Routine Ticker() {
    for (;;) co_await NextFrame();
}
}  // namespace

static void BM_EmptySceneFrame(benchmark::State& state) {
    World w;
    w.RegisterScene("Empty", [](World& world) { world.CreateNode("Main Camera"); });
    w.LoadSceneNow("Empty");
    for (auto _ : state) w.Frame(1.f / 60.f);
}
BENCHMARK(BM_EmptySceneFrame);

// 10,000 routines each resumed once per frame: one iteration is one frame.
static void BM_TenThousandRoutineResumptions(benchmark::State& state) {
    World w;
    auto* host = w.CreateNode("host")->AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) host->StartRoutine(Ticker());
    for (auto _ : state) w.Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRoutineResumptions);
