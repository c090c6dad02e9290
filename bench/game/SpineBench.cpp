// The spine's costs: a frame of the play scene in play, the traced phase field with the trace off and on,
// and reading the packaged game data (done on every load of the play scene).
#include <benchmark/benchmark.h>

#include "bench/game/BootedWorld.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"

namespace {

// The play scene booted on a fresh store, in phase Play.
struct PlayingWorld : BootedWorld {
    explicit PlayingWorld(bool trace) : BootedWorld(30, [trace](engine::World& w) { w.trace().KeepInMemory(trace); }) {
        GameManager::instance->GameStart();
    }
};

}  // namespace

static void BM_PlaySceneFrame(benchmark::State& state) {
    PlayingWorld p(state.range(0) != 0);
    for (auto _ : state) p.world->Frame(1.f / 60.f);
}
BENCHMARK(BM_PlaySceneFrame)->Arg(0)->Arg(1)->ArgName("trace");

static void BM_PhaseAssignment(benchmark::State& state) {
    PlayingWorld p(state.range(0) != 0);
    GameManager* gm = GameManager::instance;
    for (auto _ : state) {
        gm->gp = GamePhase::Play;
        if (state.range(0)) p.world->trace().Clear();
    }
}
BENCHMARK(BM_PhaseAssignment)->Arg(0)->Arg(1)->ArgName("trace");

static void BM_LoadGameData(benchmark::State& state) {
    PlayingWorld p(false);
    for (auto _ : state) G::dc.Load();
}
BENCHMARK(BM_LoadGameData);
