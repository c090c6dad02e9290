/*
 * Builds the enemies' state machines out of clips taken by name from the looks. Each accessor
 * keeps its result in a static of its own and returns a reference to it; the two controllers are
 * remade when the looks' generation changes, while the launcher's clip is looked up again on every
 * call.
 */
#include "game/content/EnemyClips.h"

#include <memory>

#include "game/core/G.h"
#include "game/looks/Looks.h"

namespace {

// A clip of the enemies' looks (assets/looks/animations/enemy/), by name; Boot has checked they are there.
engine::ClipRef Clip(const char* name) {
    const auto& clips = Looks::Get().animations.enemy;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

constexpr float kBlend = 0.12f;

engine::ControllerRef MakeSquad() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The same G names serve as triggers and as states, which lets the loops below use one string
    // for both the target and its condition.
    for (const char* trigger :
         {G::ANIMATION_DIE, G::ANIMATION_IDIE, G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTrigger(trigger);
    const int base = c->AddLayer("Base");
    c->AddState(base, G::ANIMATION_IDIE, Clip("idle"));
    c->AddState(base, G::ANIMATION_ATTACK, Clip("attack"), 1.f, false);
    c->AddState(base, G::ANIMATION_CHAOFENG, Clip("chaoFeng"), 1.f, false);
    c->AddState(base, G::ANIMATION_DIRENRUN, Clip("diRenRun"));
    c->AddState(base, G::ANIMATION_DIE, Clip("die"), 1.f, false);
    // A fallen member stays down: only "die" is taken from any state, and nothing leaves it.
    c->AddAnyStateTransition(base, G::ANIMATION_DIE).IfTrigger(G::ANIMATION_DIE).Blend(0.08f);
    // From idle each action starts on its own trigger. A running figure has no direct way into
    // attack or the taunt: it has to return to idle first.
    for (const char* to : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTransition(base, G::ANIMATION_IDIE, to).IfTrigger(to).Blend(kBlend);
    for (const char* from : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG}) {
        // A run may cut an attack or taunt short; left alone, either one blends back to idle when
        // its clip ends.
        c->AddTransition(base, from, G::ANIMATION_DIRENRUN).IfTrigger(G::ANIMATION_DIRENRUN).Blend(kBlend);
        c->AddTransition(base, from, G::ANIMATION_IDIE).ExitTime(1.f).Blend(kBlend);
    }
    // The idle trigger ends any of the three early. For the run it is the only way back to idle,
    // as that clip loops and has no exit-time transition.
    for (const char* from : {G::ANIMATION_ATTACK, G::ANIMATION_CHAOFENG, G::ANIMATION_DIRENRUN})
        c->AddTransition(base, from, G::ANIMATION_IDIE).IfTrigger(G::ANIMATION_IDIE).Blend(kBlend);
    return c;
}

engine::ControllerRef MakeSetPiece() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(G::ANIMATION_ENEMY_DEAD);
    const int base = c->AddLayer("Base");
    c->AddState(base, G::ANIMATION_IDIE, Clip("idle"));
    c->AddState(base, G::ANIMATION_ENEMY_DEAD, Clip("EnemyDead"), 1.f, false);
    // Each tour stop fells the figure again from its feet.
    c->AddAnyStateTransition(base, G::ANIMATION_ENEMY_DEAD).IfTrigger(G::ANIMATION_ENEMY_DEAD).ToSelf();
    return c;
}

}  // namespace

namespace {
// Made once, and again when the looks change (their clips are the looks').
template <class Make>
const engine::ControllerRef& Cached(engine::ControllerRef& controller, unsigned& madeFrom, Make make) {
    // Both arguments are references to the caller's statics, so the rebuilt controller and its
    // generation are remembered for the next call.
    if (!controller || madeFrom != Looks::Generation()) {
        madeFrom = Looks::Generation();
        controller = make();
    }
    return controller;
}
}  // namespace

const engine::ControllerRef& EnemyClips::SquadController() {
    static engine::ControllerRef controller;
    static unsigned madeFrom = 0;
    return Cached(controller, madeFrom, MakeSquad);
}

const engine::ControllerRef& EnemyClips::SetPieceController() {
    static engine::ControllerRef controller;
    static unsigned madeFrom = 0;
    return Cached(controller, madeFrom, MakeSetPiece);
}

const engine::ClipRef& EnemyClips::LauncherShot() {
    static engine::ClipRef clip;
    // Assigned on every call, so the clip follows the looks without a generation check; the
    // returned reference always names this one static.
    clip = Clip("shoot");
    return clip;
}
