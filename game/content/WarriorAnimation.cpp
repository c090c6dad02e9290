/*
 * Assembles the state machine that animates the warrior and hands the same instance to every
 * caller. Controller() calls Make() on first use and again when the generation number of the looks
 * has changed. Make() declares the parameters first, then the body layer with its states and
 * transitions, then a second layer for the flinch. The shield poses follow the direction number
 * and the idle flag, while runs, throws, stands and deaths are entered by trigger from any state.
 */
#include "game/content/WarriorAnimation.h"

#include <memory>
#include <string>

#include "game/core/G.h"
#include "game/looks/Looks.h"

namespace {

// A clip of the warrior's looks (assets/looks/animations/warrior/), by name; Boot has checked they are there.
engine::ClipRef Clip(const char* name) {
    // An unknown name gives a null clip, and the state is still added with it, so transitions that
    // name the state keep their target.
    const auto& clips = Looks::Get().animations.warrior;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AnimatorController> Make() {
    using engine::ConditionMode;
    auto c = std::make_shared<engine::AnimatorController>();
    // The start value is 3, not 0, because 0 already means shield up. With 3 and the idle flag
    // true, no condition leading out of "Idle" holds until the game changes something.
    c->AddInt(G::ANIMATION_DIRECTION, G::DIRECTION_DO_NOTHING);
    c->AddBool(G::ANIMATION_IDLE, true);
    for (const char* trigger :
         {G::ANIMATION_CLICK, G::ANIMATION_RUN, G::ANIMATION_RUN_FINISH, G::ANIMATION_THROW_SHILED, G::ANIMATION_YUBEI,
          G::ANIMATION_DIUDUN, G::ANIMATION_DIUDUNDAIJI, G::ANIMATION_DAIJI})
        c->AddTrigger(trigger);
    const char* deaths[] = {G::ANIMATION_LEFT_DIE, G::ANIMATION_RIGHT_DIE, G::ANIMATION_BEHIND_DIE};
    // "LeftDie" and 1 give "LeftDie1". That one text names the trigger, the state and the target
    // of the transition, so all three must be spelled alike.
    for (const char* death : deaths)
        for (int n = 1; n <= 2; ++n) c->AddTrigger(death + std::to_string(n));

    const int base = c->AddLayer("Base");
    c->AddState(base, "Idle", Clip("idle"));
    c->AddState(base, "Defend", Clip("defend"));
    c->AddState(base, "DefendLeft", Clip("defendLeft"));
    c->AddState(base, "DefendRight", Clip("defendRight"));
    // The sweep of the raised shield, a key every 15 degrees (CoveredAngle); speed 0: it stays where the
    // controller puts it.
    c->AddState(base, "180", Clip("180"), 0.f, false);
    c->AddState(base, "Run", Clip("run"));
    c->AddState(base, "RunFinish", Clip("runFinish"), 1.f, false);
    c->AddState(base, "Yubei", Clip("yubei"), 1.f, false);
    c->AddState(base, "Diudun", Clip("diudun"), 1.f, false);
    c->AddState(base, "DiuDunDaiJi", Clip("diuDunDaiJi"));
    c->AddState(base, "DaiJi", Clip("daiji"));
    for (const char* death : {"LeftDie1", "LeftDie2", "RightDie1", "RightDie2", "BehindDie1", "BehindDie2"}) {
        std::string clip = death;
        // Needs a capital ASCII letter in front: 'L' is 76, and 76 - 65 + 97 is 108, 'l'.
        clip[0] = char(clip[0] - 'A' + 'a');  // the clip "leftDie1" plays the state "LeftDie1"
        c->AddState(base, death, Clip(clip.c_str()), 1.f, false);
    }

    // Raising and lowering the shield.
    c->AddTransition(base, "Idle", "Defend").IfTrigger(G::ANIMATION_CLICK).IfBool(G::ANIMATION_IDLE, false).Blend(0.1f);
    for (const char* from : {"Idle", "Defend"}) {
        c->AddTransition(base, from, "DefendLeft")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_LEFT)
            .Blend(0.1f);
        c->AddTransition(base, from, "DefendRight")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_RIGHT)
            .Blend(0.1f);
    }
    // No transition joins the two sides directly: going from left (1) to right (2) takes a
    // direction of 0 or 3 in between, which leads through "Defend" or "Idle".
    for (const char* from : {"DefendLeft", "DefendRight"}) {
        c->AddTransition(base, from, "Defend")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_UP)
            .Blend(0.1f);
        c->AddTransition(base, from, "Idle")
            .IfInt(G::ANIMATION_DIRECTION, ConditionMode::Equals, G::DIRECTION_DO_NOTHING)
            .Blend(0.15f);
    }
    // No transition enters "180", so it has to be played by name; raising the idle flag is its
    // ordinary way back.
    for (const char* from : {"Defend", "180"})
        c->AddTransition(base, from, "Idle").IfBool(G::ANIMATION_IDLE, true).Blend(0.15f);
    // The run, the throw and the stand.
    c->AddAnyStateTransition(base, "Run").IfTrigger(G::ANIMATION_RUN).Blend(0.15f);
    c->AddTransition(base, "Run", "RunFinish").IfTrigger(G::ANIMATION_RUN_FINISH).Blend(0.1f);
    // Needs no parameter: once the clip has played to its end (normalized time 1) he returns to
    // "Idle" by himself.
    c->AddTransition(base, "RunFinish", "Idle").ExitTime(1.f).Blend(0.2f);
    c->AddAnyStateTransition(base, "Yubei").IfTrigger(G::ANIMATION_YUBEI).Blend(0.1f);
    c->AddAnyStateTransition(base, "Diudun").IfTrigger(G::ANIMATION_DIUDUN).Blend(0.05f);
    // A second way into the same state, as a transition of its own, so that either trigger alone
    // starts the throw.
    c->AddAnyStateTransition(base, "Diudun").IfTrigger(G::ANIMATION_THROW_SHILED).Blend(0.05f);
    c->AddAnyStateTransition(base, "DiuDunDaiJi").IfTrigger(G::ANIMATION_DIUDUNDAIJI).Blend(0.15f);
    c->AddAnyStateTransition(base, "DaiJi").IfTrigger(G::ANIMATION_DAIJI).Blend(0.2f);
    for (const char* death : deaths)
        for (int n = 1; n <= 2; ++n) {
            const std::string name = death + std::to_string(n);
            c->AddAnyStateTransition(base, name).IfTrigger(name).Blend(0.05f);
        }

    // A layer of its own lets the flinch play without taking the body layer out of its current
    // state. Nothing here leads from "Empty" to the flinch, so it too is played by name.
    const int hurt = c->AddLayer("Hurt");
    c->AddState(hurt, "Empty", nullptr);
    c->AddState(hurt, G::ANIMATION_HURTED, Clip("Hurted"), 1.f, false);
    c->AddTransition(hurt, G::ANIMATION_HURTED, "Empty").ExitTime(1.f).Blend(0.05f);
    return c;
}

}  // namespace

engine::ControllerRef WarriorAnimation::Controller() {
    static engine::ControllerRef controller;
    static unsigned madeFrom = 0;
    // The null test covers the first call even if the generation is still 0. A rebuild replaces
    // only the reference kept here; an animator that was given the earlier controller needs
    // SetController again to get the new one.
    if (!controller || madeFrom != Looks::Generation()) {
        madeFrom = Looks::Generation();
        controller = Make();
    }
    return controller;
}
