#include "game/content/EnemyClips.h"

#include <memory>

#include "game/core/G.h"

namespace {

using engine::AnimationClip;
using engine::Vec3;

// [SECTION] the parts the clips move (EnemyBuilder::BuildFigure names them so), degrees and scene units.
// Euler keys are (x, y, z) degrees. A figure faces +z inside its animated node: +x tips a part forward, an
// arm swung by -x rises in front of the figure, by -z (left arm) or +z (right arm) out to its side.
constexpr const char* kRig = "Rig";  // the whole figure, pivot at the feet
constexpr const char* kLegL = "Rig/LegL";
constexpr const char* kLegR = "Rig/LegR";
constexpr const char* kUpper = "Rig/Upper";      // pivot at the waist
constexpr const char* kArmL = "Rig/Upper/ArmL";  // the bow arm, pivot at the shoulder
constexpr const char* kArmR = "Rig/Upper/ArmR";

const Vec3 kRest(0.f);

std::shared_ptr<AnimationClip> Idle() {
    auto c = std::make_shared<AnimationClip>("idle", 2.f);
    c->AddEulerKey(kUpper, 0.f, kRest).AddEulerKey(kUpper, 1.f, {3.f, 0.f, 0.f}).AddEulerKey(kUpper, 2.f, kRest);
    c->AddEulerKey(kArmR, 0.f, kRest).AddEulerKey(kArmR, 1.f, {-6.f, 0.f, 4.f}).AddEulerKey(kArmR, 2.f, kRest);
    c->AddEulerKey(kArmL, 0.f, kRest).AddEulerKey(kArmL, 1.f, {-4.f, 0.f, -3.f}).AddEulerKey(kArmL, 2.f, kRest);
    return c;
}

// Both arms come up, the drawing arm pulls back, lets go and everything settles.
std::shared_ptr<AnimationClip> Attack() {
    auto c = std::make_shared<AnimationClip>("attack", 0.7f);
    c->AddEulerKey(kArmL, 0.f, kRest).AddEulerKey(kArmL, 0.2f, {-80.f, 0.f, 0.f});
    c->AddEulerKey(kArmL, 0.5f, {-80.f, 0.f, 0.f}).AddEulerKey(kArmL, 0.7f, kRest);
    c->AddEulerKey(kArmR, 0.f, kRest).AddEulerKey(kArmR, 0.2f, {-80.f, 0.f, 0.f});
    c->AddEulerKey(kArmR, 0.42f, {-45.f, 0.f, 0.f}).AddEulerKey(kArmR, 0.48f, {-95.f, 0.f, 0.f});
    c->AddEulerKey(kArmR, 0.7f, kRest);
    c->AddEulerKey(kUpper, 0.f, kRest).AddEulerKey(kUpper, 0.4f, {-6.f, 0.f, 0.f}).AddEulerKey(kUpper, 0.7f, kRest);
    return c;
}

// Two hops with both arms waving over the head.
std::shared_ptr<AnimationClip> Taunt() {
    auto c = std::make_shared<AnimationClip>("chaoFeng", 1.f);
    for (float t : {0.f, 0.5f, 1.f}) c->AddPositionKey(kRig, t, kRest);
    for (float t : {0.25f, 0.75f}) c->AddPositionKey(kRig, t, {0.f, 0.35f, 0.f});
    c->AddEulerKey(kArmL, 0.f, kRest).AddEulerKey(kArmL, 0.2f, {0.f, 0.f, -150.f});
    c->AddEulerKey(kArmL, 0.5f, {0.f, 0.f, -120.f}).AddEulerKey(kArmL, 0.75f, {0.f, 0.f, -150.f});
    c->AddEulerKey(kArmL, 1.f, kRest);
    c->AddEulerKey(kArmR, 0.f, kRest).AddEulerKey(kArmR, 0.2f, {0.f, 0.f, 150.f});
    c->AddEulerKey(kArmR, 0.5f, {0.f, 0.f, 120.f}).AddEulerKey(kArmR, 0.75f, {0.f, 0.f, 150.f});
    c->AddEulerKey(kArmR, 1.f, kRest);
    return c;
}

// One stride of each leg, arms against the legs, leaning into the run and bobbing twice.
std::shared_ptr<AnimationClip> Run() {
    constexpr float kStride = 38.f, kSwing = 32.f, kLean = 12.f;
    auto c = std::make_shared<AnimationClip>("diRenRun", 0.4f);
    for (int i = 0; i <= 2; ++i) {
        const float t = 0.2f * i, s = i == 1 ? -1.f : 1.f;
        c->AddEulerKey(kLegL, t, {s * kStride, 0.f, 0.f}).AddEulerKey(kLegR, t, {-s * kStride, 0.f, 0.f});
        c->AddEulerKey(kArmL, t, {-s * kSwing, 0.f, 0.f}).AddEulerKey(kArmR, t, {s * kSwing, 0.f, 0.f});
    }
    for (int i = 0; i <= 4; ++i) c->AddPositionKey(kRig, 0.1f * i, {0.f, i % 2 ? 0.07f : 0.f, 0.f});
    c->AddEulerKey(kUpper, 0.f, {kLean, 0.f, 0.f}).AddEulerKey(kUpper, 0.4f, {kLean, 0.f, 0.f});
    return c;
}

// Knocked back: the figure tips over backwards about its heels, arms thrown out, and stays down.
std::shared_ptr<AnimationClip> Fall(const char* name) {
    auto c = std::make_shared<AnimationClip>(name, 0.8f);
    c->AddEulerKey(kRig, 0.f, kRest).AddEulerKey(kRig, 0.15f, {-12.f, 0.f, 0.f});
    c->AddEulerKey(kRig, 0.65f, {-92.f, 0.f, 0.f}).AddEulerKey(kRig, 0.8f, {-86.f, 0.f, 0.f});
    c->AddPositionKey(kRig, 0.f, kRest).AddPositionKey(kRig, 0.65f, {0.f, 0.12f, -0.25f});
    c->AddEulerKey(kArmL, 0.f, kRest).AddEulerKey(kArmL, 0.4f, {-30.f, 0.f, -70.f});
    c->AddEulerKey(kArmR, 0.f, kRest).AddEulerKey(kArmR, 0.4f, {-30.f, 0.f, 70.f});
    c->AddEulerKey(kLegL, 0.f, kRest).AddEulerKey(kLegL, 0.5f, {25.f, 0.f, -10.f});
    c->AddEulerKey(kLegR, 0.f, kRest).AddEulerKey(kLegR, 0.5f, {10.f, 0.f, 10.f});
    return c;
}

// Struck by the flying shield: flung up and back with a twist, arms and legs thrown out, landing on his
// back a body's length behind where he stood. Seen from the warrior's side a plain tip-over backwards only
// shrinks the figure; the hop and the twist are what read at a phone's size.
std::shared_ptr<AnimationClip> KnockedBack(const char* name) {
    auto c = std::make_shared<AnimationClip>(name, 0.9f);
    c->AddEulerKey(kRig, 0.f, kRest).AddEulerKey(kRig, 0.1f, {-20.f, 0.f, 5.f});
    c->AddEulerKey(kRig, 0.35f, {-60.f, 0.f, 18.f}).AddEulerKey(kRig, 0.6f, {-95.f, 0.f, 22.f});
    c->AddEulerKey(kRig, 0.72f, {-82.f, 0.f, 20.f}).AddEulerKey(kRig, 0.9f, {-90.f, 0.f, 20.f});
    c->AddPositionKey(kRig, 0.f, kRest).AddPositionKey(kRig, 0.1f, {0.f, 0.2f, -0.2f});
    c->AddPositionKey(kRig, 0.3f, {0.f, 0.6f, -0.65f}).AddPositionKey(kRig, 0.6f, {0.f, 0.1f, -1.f});
    c->AddPositionKey(kRig, 0.72f, {0.f, 0.22f, -1.05f}).AddPositionKey(kRig, 0.9f, {0.f, 0.1f, -1.1f});
    c->AddEulerKey(kArmL, 0.f, kRest).AddEulerKey(kArmL, 0.3f, {-40.f, 0.f, -120.f});
    c->AddEulerKey(kArmL, 0.9f, {-20.f, 0.f, -80.f});
    c->AddEulerKey(kArmR, 0.f, kRest).AddEulerKey(kArmR, 0.3f, {-40.f, 0.f, 120.f});
    c->AddEulerKey(kArmR, 0.9f, {-20.f, 0.f, 80.f});
    c->AddEulerKey(kLegL, 0.f, kRest).AddEulerKey(kLegL, 0.3f, {50.f, 0.f, -15.f});
    c->AddEulerKey(kLegL, 0.9f, {20.f, 0.f, -10.f});
    c->AddEulerKey(kLegR, 0.f, kRest).AddEulerKey(kLegR, 0.3f, {35.f, 0.f, 15.f});
    c->AddEulerKey(kLegR, 0.9f, {10.f, 0.f, 10.f});
    return c;
}

constexpr float kBlend = 0.12f;

engine::ControllerRef MakeSquad() {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* trigger :
         {G::ANIMATION_DIE, G::ANIMATION_IDIE, G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTrigger(trigger);
    const int base = c->AddLayer("Base");
    c->AddState(base, G::ANIMATION_IDIE, Idle());
    c->AddState(base, G::ANIMATION_ATTACK, Attack(), 1.f, false);
    c->AddState(base, G::ANIMATION_CHAOFENG, Taunt(), 1.f, false);
    c->AddState(base, G::ANIMATION_DIRENRUN, Run());
    c->AddState(base, G::ANIMATION_DIE, KnockedBack(G::ANIMATION_DIE), 1.f, false);
    // A fallen member stays down: only "die" is taken from any state, and nothing leaves it.
    c->AddAnyStateTransition(base, G::ANIMATION_DIE).IfTrigger(G::ANIMATION_DIE).Blend(0.08f);
    for (const char* to : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTransition(base, G::ANIMATION_IDIE, to).IfTrigger(to).Blend(kBlend);
    for (const char* from : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG}) {
        c->AddTransition(base, from, G::ANIMATION_DIRENRUN).IfTrigger(G::ANIMATION_DIRENRUN).Blend(kBlend);
        c->AddTransition(base, from, G::ANIMATION_IDIE).ExitTime(1.f).Blend(kBlend);
    }
    for (const char* from : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTransition(base, from, G::ANIMATION_IDIE).IfTrigger(G::ANIMATION_IDIE).Blend(kBlend);
    return c;
}

engine::ControllerRef MakeSetPiece() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(G::ANIMATION_ENEMY_DEAD);
    const int base = c->AddLayer("Base");
    c->AddState(base, G::ANIMATION_IDIE, Idle());
    c->AddState(base, G::ANIMATION_ENEMY_DEAD, Fall(G::ANIMATION_ENEMY_DEAD), 1.f, false);
    // Each tour stop fells the figure again from its feet.
    c->AddAnyStateTransition(base, G::ANIMATION_ENEMY_DEAD).IfTrigger(G::ANIMATION_ENEMY_DEAD).ToSelf();
    return c;
}

}  // namespace

const engine::ControllerRef& EnemyClips::SquadController() {
    static const engine::ControllerRef controller = MakeSquad();
    return controller;
}

const engine::ControllerRef& EnemyClips::SetPieceController() {
    static const engine::ControllerRef controller = MakeSetPiece();
    return controller;
}

const engine::ClipRef& EnemyClips::LauncherShot() {
    static const engine::ClipRef clip = [] {
        auto c = std::make_shared<AnimationClip>("shoot", 0.3f);
        c->AddEulerKey("paotai_2", 0.f, kRest).AddEulerKey("paotai_2", 0.08f, {-25.f, 0.f, 0.f});
        c->AddEulerKey("paotai_2", 0.3f, kRest);
        return c;
    }();
    return clip;
}
