// Making the game's sounds: the whole set (done once, at start-up) and its costliest parts.
#include <benchmark/benchmark.h>

#include "game/content/GameSounds.h"
#include "game/content/Jingles.h"
#include "game/content/SoundEffects.h"

namespace {

void BM_MakeEverySound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Make());
}
BENCHMARK(BM_MakeEverySound)->Unit(benchmark::kMillisecond);

void BM_MakeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Jingles::Music());
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);

void BM_MakeShieldHits(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 8; ++i) benchmark::DoNotOptimize(SoundEffects::ArrowHitShield(i));
}
BENCHMARK(BM_MakeShieldHits)->Unit(benchmark::kMillisecond);

void BM_MakeJingles(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Jingles::Victory());
        benchmark::DoNotOptimize(Jingles::Upgrade());
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(Jingles::Luck(i));
    }
}
BENCHMARK(BM_MakeJingles)->Unit(benchmark::kMillisecond);

void BM_MakeFireworks(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(SoundEffects::Firework(i));
}
BENCHMARK(BM_MakeFireworks)->Unit(benchmark::kMillisecond);

}  // namespace
namespace {
void BM_Victory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Jingles::Victory());
}
BENCHMARK(BM_Victory)->Unit(benchmark::kMillisecond);
void BM_Upgrade(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Jingles::Upgrade());
}
BENCHMARK(BM_Upgrade)->Unit(benchmark::kMillisecond);
void BM_Luck(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(Jingles::Luck(i));
}
BENCHMARK(BM_Luck)->Unit(benchmark::kMillisecond);
void BM_Run(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundEffects::Run());
}
BENCHMARK(BM_Run)->Unit(benchmark::kMillisecond);
void BM_Burning(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundEffects::Burning());
}
BENCHMARK(BM_Burning)->Unit(benchmark::kMillisecond);
void BM_FlyAway(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundEffects::FlyAway());
}
BENCHMARK(BM_FlyAway)->Unit(benchmark::kMillisecond);
void BM_Fire(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SoundEffects::FireFast(0));
}
BENCHMARK(BM_Fire)->Unit(benchmark::kMillisecond);
}  // namespace
