// What the shop pays for its icons: instantiating every outfit and shield model of the packaged data (the
// meshes made once and shared), and making every look's meshes the first time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/game/BootedWorld.h"
#include "game/content/OutfitLook.h"
#include "game/content/OutfitParts.h"
#include "game/content/ShieldLook.h"
#include "game/content/ShieldParts.h"
#include "game/core/G.h"

static void BM_InstantiateEveryItem(benchmark::State& state) {
    BootedWorld b(1);  // the game data is loaded on the first frame
    engine::World& world = *b.world;
    std::vector<std::string> paths;
    for (const Skins& s : G::dc.gd.skins) paths.push_back("Characters/Models/Character" + s.name);
    for (const Shields& s : G::dc.gd.shields) paths.push_back("Shields/Models/" + s.name);
    std::vector<engine::Node*> made;
    for (auto _ : state) {
        for (const std::string& path : paths) made.push_back(world.Instantiate(path));
        state.PauseTiming();
        for (engine::Node* n : made) world.Destroy(n);
        made.clear();
        world.Frame(BootedWorld::kDt);
        state.ResumeTiming();
    }
    state.counters["models"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_InstantiateEveryItem)->Unit(benchmark::kMicrosecond);

static void BM_MergeEveryLook(benchmark::State& state) {
    for (auto _ : state) {
        for (int look = 0; look < OutfitLook::kCount; ++look) {
            const OutfitLook& k = OutfitLook::At(look);
            for (auto part :
                 {outfitparts::Hips, outfitparts::Leg, outfitparts::Torso, outfitparts::Head, outfitparts::Arm})
                benchmark::DoNotOptimize(part(k).Merge());
        }
        for (int look = 0; look < ShieldLook::kCount; ++look)
            benchmark::DoNotOptimize(shieldparts::Shield(ShieldLook::At(look)).Merge());
    }
}
BENCHMARK(BM_MergeEveryLook)->Unit(benchmark::kMicrosecond);
