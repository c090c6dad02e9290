// Particle simulation at its cap: ten effects of 500 particles being born
// and dying every frame.
#include <benchmark/benchmark.h>

#include "engine/fx/ParticleService.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"

using namespace engine;

// One iteration: the service's update of all ten effects.
static void BM_ParticlesTenEffectsOf500(benchmark::State& state) {
    World w;
    for (int i = 0; i < 10; ++i) {
        auto* ps = w.CreateNode("fx")->AddComponent<ParticleSystem>();
        ps->main.maxParticles = 500;
        ps->main.startLifetime = MinMaxFloat(0.5f, 1.5f);
        ps->main.gravityModifier = 0.5f;
        ps->main.simulationSpace = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
        ps->emission.rateOverTime = 600.f;
        ps->shape.type = ParticleShapeType::Sphere;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = ColorGradient::FadeOut();
    }
    for (int i = 0; i < 120; ++i) w.Frame(1.f / 60.f);  // fill to the cap
    ParticleService* service = ParticleService::Of(w);
    for (auto _ : state) service->LateUpdate(1.f / 60.f, 1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_ParticlesTenEffectsOf500);
