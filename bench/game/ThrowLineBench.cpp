// One move event of the throw line with a squad of twelve: the aim turns a degree, the path is traced again
// (ray casts, bounces or the chain over the squad) and its dots are rebuilt and re-emitted.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game/BootedWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/throw/DrawLine.h"
#include "game/throw/EnemyDatas.h"

namespace {

// The play scene with physics in phase ThrowShield, its squad grown to twelve in four rows of three, and a
// press down.
struct AimingWorld : BootedWorld {
    AimingWorld() : BootedWorld(30, [](engine::World& w) { w.AddService<engine::PhysicsWorld>(); }) {
        engine::Node* squad = world->Find("Enemys_Location");
        for (int i = squad->childCount(); i < 12; ++i) {
            engine::Node* m = world->Instantiate("EnemyPrefab/Enemys_" + std::to_string(1 + i % 3), squad);
            m->GetComponent<EnemyDatas>()->id = 100 + i;
            m->SetActive(true);
        }
        for (int i = 0; i < 12; ++i)
            squad->GetChild(i)->localPosition = {static_cast<float>(i % 4) * 1.6f - 2.4f, 0.f,
                                                 static_cast<float>(i / 4) * 1.4f};
        world->Frame(kDt);
        GameManager::instance->gp = GamePhase::ThrowShield;
        DrawLine::instance->ControlStart({540.f, 700.f});
    }
};

}  // namespace

// The finger sweeps from -20 to 20 degrees and back, one degree a move: chains near straight ahead,
// bounces through the rows, misses at the sides.
static void BM_ThrowLineMoveEvent(benchmark::State& state) {
    AimingWorld a;
    DrawLine* line = DrawLine::instance;
    float x = 540.f, dx = 4.f;
    int turns = 0;
    for (auto _ : state) {
        line->ControlMove({x += dx, 700.f});
        if (++turns == 20) {
            turns = -20;
            dx = -dx;
        }
        benchmark::DoNotOptimize(line->drawList.data());
    }
    state.counters["dots"] = static_cast<double>(line->drawList.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThrowLineMoveEvent)->Unit(benchmark::kMicrosecond);
