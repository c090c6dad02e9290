// Making the game's sounds: the whole set (made once, at start-up, before the first frame) and its
// costliest parts.
#include <benchmark/benchmark.h>

#include "game/content/GameSounds.h"
#include "game/content/Jingles.h"
#include "game/content/SoundEffects.h"

namespace {

// One iteration builds the complete set again, so the figure is the cost of one start-up.
// DoNotOptimize keeps the compiler from dropping a result that nothing reads.
void BM_MakeEverySound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Make());
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

// Times the music alone, to show its share of the whole set.
void BM_MakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Jingles::Music());
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);

// The time covers five sounds together: victory, upgrade and luck 0 to 2.
void BM_MakeJingles(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Jingles::Victory());
        benchmark::DoNotOptimize(Jingles::Upgrade());
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(Jingles::Luck(i));
    }
}
BENCHMARK(BM_MakeJingles)->Unit(benchmark::kMillisecond);

// One iteration makes all of variants 0 to 7, so divide by eight for the cost of one hit.
void BM_MakeShieldHits(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(SoundEffects::ArrowHitShield(i));
}
BENCHMARK(BM_MakeShieldHits)->Unit(benchmark::kMillisecond);

// The time is the sum of variants 0 to 2, not of one firework.
void BM_MakeFireworks(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(SoundEffects::Firework(i));
}
BENCHMARK(BM_MakeFireworks)->Unit(benchmark::kMillisecond);

// Four sounds per iteration: the run, the burning and two variants of the fast fire.
void BM_MakeRunAndFire(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundEffects::Run());
        benchmark::DoNotOptimize(SoundEffects::Burning());
        for (int i = 0; i < 2; ++i) benchmark::DoNotOptimize(SoundEffects::FireFast(i));
    }
}
BENCHMARK(BM_MakeRunAndFire)->Unit(benchmark::kMillisecond);

}  // namespace
