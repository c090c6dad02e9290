// The spine's costs: a frame of the play scene in play, the traced phase field with the trace off and on,
// and reading the packaged game data (done on every load of the play scene).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/Boot.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"

namespace {

// The play scene booted on a fresh store, in phase Play.
struct PlayingWorld {
    explicit PlayingWorld(bool trace) {
        engine::Log::SetEcho(false);
        folder = std::filesystem::temp_directory_path() / ("bulwark-bench-" + std::to_string(getpid()));
        store = engine::Store::Open(folder);
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->SetResources(&resources);
        world->trace().KeepInMemory(trace);
        game::Boot(*world, {});
        for (int i = 0; i < 30; ++i) world->Frame(1.f / 60.f);
        GameManager::instance->GameStart();
    }
    ~PlayingWorld() {
        world.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::Store> store;
    engine::Resources resources{BULWARK_ASSETS_DIR};
    std::unique_ptr<engine::World> world;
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
