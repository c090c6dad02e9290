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

// A hundred projectiles (a node with a component each) made and destroyed every frame, as a wave does:
// one iteration is one frame, with its deferred destruction.
static void BM_HundredNodesMadeAndDestroyedPerFrame(benchmark::State& state) {
    World w;
    Node* pool = w.CreateNode("arrows");
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            Node* arrow = w.CreateNode("arrow", pool);
            arrow->AddComponent<Host>();
            w.Destroy(arrow);
        }
        w.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_HundredNodesMadeAndDestroyedPerFrame);
