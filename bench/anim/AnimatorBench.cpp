// The animation update of a busy scene: 20 warriors of 10 animated parts,
// two layers each, every base layer in the middle of a cross-fade.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
const std::vector<std::string> kParts = {
    "body",
    "body/head",
    "body/arm_L",
    "body/arm_L/hand_L",
    "body/arm_R",
    "body/arm_R/hand_R",
    "body/arm_R/hand_R/shield",
    "body/leg_L",
    "body/leg_R",
    "body/hips",
};

/// Four keys of position and rotation on every part; `phase` makes the clips differ.
std::shared_ptr<AnimationClip> Motion(const std::string& name, float phase, size_t partCount) {
    auto clip = std::make_shared<AnimationClip>(name, 1.f);
    for (size_t i = 0; i < partCount; ++i) {
        const float f = static_cast<float>(i) + phase;
        for (int k = 0; k < 4; ++k) {
            const float t = static_cast<float>(k) / 3.f;
            clip->AddPositionKey(kParts[i], t, {0.1f * f, 0.05f * k, 0.f});
            clip->AddEulerKey(kParts[i], t, {10.f * k, 15.f * f, 5.f * k});
        }
    }
    return clip;
}

std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Run");
    int base = c->AddLayer("Base");
    int upper = c->AddLayer("Upper", 0.6f);
    c->AddState(base, "Idle", Motion("idle", 0.f, kParts.size()));
    c->AddState(base, "Run", Motion("run", 0.5f, kParts.size()));
    // A fade that stays in progress for as long as the benchmark runs.
    c->AddTransition(base, "Idle", "Run").IfTrigger("Run").Blend(1e6f);
    c->AddState(upper, "Guard", Motion("guard", 0.25f, 4));
    return c;
}

void BuildWarrior(World& w, int index, const std::shared_ptr<AnimatorController>& controller) {
    Node* root = w.CreateNode("Warrior" + std::to_string(index));
    for (const std::string& path : kParts) {
        size_t slash = path.rfind('/');
        Node* parent = slash == std::string::npos ? root : root->Find(path.substr(0, slash));
        w.CreateNode(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    auto* a = root->AddComponent<Animator>();
    a->SetController(controller);
    a->SetTrigger("Run");
}
}  // namespace

// One iteration: the service's update of all 20 animators (sample, fade, layer, write).
static void BM_AnimatorUpdate20ModelsTwoLayersCrossFading(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    auto controller = Controller();
    for (int i = 0; i < 20; ++i) BuildWarrior(w, i, controller);
    w.Frame(1.f / 60.f);  // the transitions fire
    AnimationService* service = AnimationService::Of(w);
    for (auto _ : state) service->LateUpdate(1.f / 60.f, 1.f / 60.f);
    auto* probe = w.Find("Warrior0")->GetComponent<Animator>();
    if (!probe->IsInTransition(0)) state.SkipWithError("the cross-fade ended");
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_AnimatorUpdate20ModelsTwoLayersCrossFading);
