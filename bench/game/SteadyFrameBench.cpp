// Heap allocations in a frame of play: the game booted headless with seed 1, the autoplay bot playing it, as
// `--headless --autoplay` does. Once the third (busiest) wave of a level is well under way, every allocation
// made during the next frames is counted, the bot's included (operator new; the physics library's own
// allocator is not counted). One iteration is one frame; the counters say how many allocations a frame makes.
//
//   BM_FirstLevelFrameAllocations  the first level, the first time so many projectiles are alive at once
//   BM_SteadyFrameAllocations      the second level: a level has been played and the scene reloaded, as it
//                                  has been for most of a session
// Spawning takes its nodes, components, routine frames and lists from the storage that freed ones left, so
// what is left to count is that storage growing: a frame with more of them alive than ever before in the
// run takes the difference from the heap, once.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/BootedWorld.h"
#include "engine/anim/AnimationService.h"
#include "engine/audio/NullMixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "game/core/GameManager.h"
#include "tests/support/AllocationCount.h"

namespace {

constexpr int kMidWave = 2;          // the level's third and busiest wave
constexpr int kIntoWave = 240;       // frames into it before counting: its first projectiles are in the air
constexpr int kCountedFrames = 600;  // ten seconds of play
constexpr int kGiveUp = 40000;       // frames to reach the wave in before the benchmark reports an error

// The services of a headless run, in the program's order.
void HeadlessServices(engine::World& world) {
    world.random().Seed(1);
    world.AddService<engine::PhysicsWorld>();
    world.AddService<engine::AnimationService>(world);
    world.AddService<engine::ParticleService>(world);
    world.AddService<engine::ui::UiSystem>(world);
    world.AddService<engine::NullMixer>();
}

bool InMidWave(int level) {
    const GameManager* gm = GameManager::instance;
    return gm && gm->curLevel == level && gm->curWave == kMidWave;
}

void CountFrameAllocations(benchmark::State& state, int level) {
    BootedWorld booted(0, HeadlessServices);
    engine::World& world = *booted.world;
    BotOptions options;
    options.seed = 1;
    Bot bot(world, options);
    BotSteps::InstallStandard(bot);
    auto frame = [&] {
        if (!bot.Step(world.input(), BootedWorld::kDt)) return false;
        world.Frame(BootedWorld::kDt);
        return true;
    };
    int played = 0;
    while (!InMidWave(level) && played < kGiveUp && frame()) ++played;
    for (int i = 0; i < kIntoWave && frame(); ++i) ++played;
    if (!InMidWave(level)) {
        state.SkipWithError("the bot did not reach the level's third wave");
        return;
    }

    long long allocations = 0;
    for (auto _ : state) {
        testsupport::CountAllocations counting;
        if (!frame()) {
            state.SkipWithError("the run ended while counting");
            return;
        }
        allocations += counting.count();
    }
    if (!InMidWave(level)) state.SkipWithError("the counted frames ran past the third wave");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["frames_before"] = played;
}
// First, while the process's reused storage is still cold.
void BM_FirstLevelFrameAllocations(benchmark::State& state) { CountFrameAllocations(state, 1); }
BENCHMARK(BM_FirstLevelFrameAllocations)->Iterations(kCountedFrames)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) { CountFrameAllocations(state, 2); }
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(kCountedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
