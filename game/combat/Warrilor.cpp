/*
 * Turns the game's requests to the warrior into animator triggers and parameters, and swaps the
 * outfit model that carries the animator. Awake registers operations by name, Start schedules the
 * first outfit 0.2 s later, and TakeOutfit then caches the model's component, aim point and
 * animator. Calls that find no animator skip the animation but still update their flags. Death is
 * split: Die picks and starts the animation, while IsDead reads the model's flag and stops the
 * spawner.
 */
#include "game/combat/Warrilor.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Character.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/feedback/Feedback.h"

// Null when there is no controller or it has no warrior, so callers must test the result.
Warrilor* Warrilor::OfScene() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->warrilor) return nullptr;
    return &*gm->warrilor;
}

std::string Warrilor::OutfitPath(int index) {
    // Stored indices count from 0 and the dictionary keys from 1: index 0 looks up key 1. An
    // unknown key gives an empty path, which ExchangeShield takes as the sign to fall back.
    const Skins* skin = G::dc.gd.skinDict.Get(index + 1);
    return skin ? kOutfitTemplates + skin->name : std::string();
}

void Warrilor::Awake() {
    // Invoke refers to operations by these strings, so they must match the ones used in Start and
    // DiuDunAnim.
    DefineOperation("ExchangeShield", [this] { ExchangeShield(); });
    DefineOperation("DiuDunDaiJiAnim", [this] { DiuDunDaiJiAnim(); });
}

void Warrilor::Start() { Invoke("ExchangeShield", 0.2f); }

// [SECTION] the outfit

void Warrilor::ExchangeShield() {
    for (auto& child : node().children())
        if (auto* model = child->GetComponent<Character>()) model->DestoryTran();
    const int k = Prefs::Get(StoredKeys::OutfitIndex);
    std::string path = OutfitPath(k);
    if (path.empty()) {
        if (G::dc.gd.skins.empty()) return;  // no outfit in the game data: the old model goes and none comes
        path = kOutfitTemplates + G::dc.gd.skins.front().name;  // a stored index the data does not have
    }
    engine::Node* model = world().Instantiate(path, &node());
    // When no model could be made, the cached references are not reassigned. After a fallback the
    // model is still filed under the stored index k, not under the first outfit's.
    if (model) TakeOutfit(k, *model);
}

void Warrilor::TakeOutfit(int index, engine::Node& model) {
    outfitGoDict[index] = &model;
    character = model.GetComponent<Character>();
    targetPoint = node().Find(model.name + "/TargetPoint");
    engine::Node* figure = node().Find(model.name + "/Juese");
    characterAni = figure ? figure->GetComponent<engine::Animator>() : nullptr;
}

engine::Animator* Warrilor::GetCharacterAni() const { return characterAni.get(); }

engine::Node* Warrilor::GetCharacter() const { return character ? &character->node() : nullptr; }

engine::Vec3 Warrilor::GetTargetPoint() const { return targetPoint ? targetPoint->position() : node().position(); }

// The model first among his children that is not going: the one shown.
void Warrilor::Rebind() {
    // Refreshes the aim point and the animator only; character and outfitGoDict stay as they were.
    for (auto& child : node().children()) {
        if (child->destroyed()) continue;
        targetPoint = node().Find(child->name + "/TargetPoint");
        engine::Node* figure = node().Find(child->name + "/Juese");
        characterAni = figure ? figure->GetComponent<engine::Animator>() : nullptr;
        return;
    }
}

// [SECTION] animations

void Warrilor::Run() {
    running = true;
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_RUN);
}

void Warrilor::RunFinish() {
    running = false;
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_RUN_FINISH);
}

void Warrilor::ThrowShield() {
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_THROW_SHILED);
}

void Warrilor::YubeiAnim() {
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_YUBEI);
}

void Warrilor::DiuDunAnim() {
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_DIUDUN);
    Invoke("DiuDunDaiJiAnim", 0.5f);
}

void Warrilor::DiuDunDaiJiAnim() {
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_DIUDUNDAIJI);
}

void Warrilor::DaiJiAnim() {
    if (!characterAni) return;
    // A click trigger that is still pending is cleared first, so it cannot compete with the one
    // set next.
    characterAni->ResetTrigger(G::ANIMATION_CLICK);
    characterAni->SetTrigger(G::ANIMATION_DAIJI);
}

void Warrilor::Hurted() {
    if (characterAni) characterAni->Play(G::ANIMATION_HURTED, 1, 0.f);
}

void Warrilor::SetAniClick() {
    if (characterAni) characterAni->SetTrigger(G::ANIMATION_CLICK);
}

// Raises the shield without setting isDefending: after ControlStart alone the flag is unchanged
// until a direction is chosen.
void Warrilor::PrepareToDefend() {
    if (!characterAni) return;
    characterAni->SetInteger(G::ANIMATION_DIRECTION, G::DIRECTION_UP);
    characterAni->SetBool(G::ANIMATION_IDLE, false);
}

void Warrilor::ShieldUpAni() {
    isDefending = true;
    PrepareToDefend();
}

void Warrilor::ShieldLeftAni() {
    isDefending = true;
    // Only the direction changes here, as in ShieldRightAni; the idle flag must already have been
    // cleared by PrepareToDefend.
    if (characterAni) characterAni->SetInteger(G::ANIMATION_DIRECTION, G::DIRECTION_LEFT);
}

void Warrilor::ShieldRightAni() {
    isDefending = true;
    if (characterAni) characterAni->SetInteger(G::ANIMATION_DIRECTION, G::DIRECTION_RIGHT);
}

void Warrilor::ShieldIdleAni() {
    isDefending = false;
    if (!characterAni) return;
    characterAni->SetInteger(G::ANIMATION_DIRECTION, G::DIRECTION_DO_NOTHING);
    characterAni->SetBool(G::ANIMATION_IDLE, true);
}

void Warrilor::DefendDirection(Direction dir) {
    switch (dir) {
        // No sideways direction means the shield is held up, not lowered; lowering goes through
        // ShieldIdleAni.
        case Direction::None:
            ShieldUpAni();
            break;
        case Direction::Left:
            ShieldLeftAni();
            break;
        case Direction::Right:
            ShieldRightAni();
            break;
    }
}

void Warrilor::ControlStart() {
    // Comes first because it may rebind a missing animator, which the two calls below need.
    Unfreeze();
    SetAniClick();
    PrepareToDefend();
}

void Warrilor::Freeze() {
    if (characterAni) characterAni->speed = 0.f;
}

void Warrilor::Unfreeze() {
    if (!characterAni) Rebind();
    if (characterAni) characterAni->speed = 1.f;
}

void Warrilor::SetRightDie() { Die(G::ANIMATION_RIGHT_DIE, "right"); }
void Warrilor::SetLeftDie() { Die(G::ANIMATION_LEFT_DIE, "left"); }
void Warrilor::SetBehindDie() { Die(G::ANIMATION_BEHIND_DIE, "behind"); }

void Warrilor::Die(const char* trigger, const char* direction) {
    const int variant = G::Rng().Range(1, 3);  // 1 or 2, never 3
    // The variant is appended to the trigger's name, so a draw of 2 gives the trigger ending in
    // "2". The death is traced even when there is no animator.
    const std::string name = trigger + std::to_string(variant);
    if (characterAni) characterAni->SetTrigger(name);
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("death", {{"direction", direction}, {"variant", variant}, {"trigger", name}});
    Feedback::Death(world());
}

// [SECTION] state

bool Warrilor::IsDead() {
    // The flag is read from the outfit model's component, and a warrior without a model counts as
    // alive.
    if (!character || !character->isDie) return false;
    // Restores the animator's speed after a Freeze, since at speed 0 the death animation would
    // stand still.
    Unfreeze();
    GameManager* gm = GameManager::instance;
    if (gm && gm->arrowSpawner) gm->arrowSpawner->Stop();
    return true;
}
