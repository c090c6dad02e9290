// The controller's touch routing and shield steering. Touches reach here only in phases Play and
// ThrowShield (Update dispatches the splitter in those phases alone): in Play they turn the shield, in
// ThrowShield they go to the throw line.
//
// The shield's position is a place in the warrior's turning animation, the state "180" of layer 0: 0 is
// his left, 0.5 straight up, 1 his right. A drag of swipeBase pixels turns it across the whole travel,
// from where the previous drag left it.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/throw/DrawLine.h"
#include "game/ui/PlayUI.h"

void GameManager::ControlStart(engine::Vec2 pos) {
    if (warrilor && warrilor->IsDead()) return;
    if (gp == GamePhase::Play) {
        startPos = pos;
        if (warrilor) warrilor->ControlStart();
        if (playUI) playUI->SetDragTipActive(false);
    } else if (gp == GamePhase::ThrowShield) {
        if (DrawLine::instance) DrawLine::instance->ControlStart(pos);
    }
    noOperateTimer = 0.f;
}

void GameManager::ControlMove(engine::Vec2 pos) {
    if (gp == GamePhase::Play)
        GamePlayMove(pos);
    else if (gp == GamePhase::ThrowShield && DrawLine::instance)
        DrawLine::instance->ControlMove(pos);
    noOperateTimer = 0.f;
}

void GameManager::ControlStationary(engine::Vec2 pos) {
    if (gp != GamePhase::Play) return;  // a still finger aims nothing
    GamePlayMove(pos);
    noOperateTimer = 0.f;
}

// The rest position left for the next drag; until a drag of the level has gone beyond 10 pixels it stays
// in the middle, so taps never move it. The idle timer is not reset here.
void GameManager::ControlEnd(engine::Vec2) {
    if (warrilor && warrilor->IsDead()) return;
    if (warrilor) warrilor->ShieldIdleAni();
    prevShieldAniNormalizedTime = playerRotated ? curShieldAniNormalizedTime : G::CHARACTER_INIT_NORMALIZD_TIME;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("shield", {{"position", prevShieldAniNormalizedTime}});
    if (gp == GamePhase::ThrowShield && DrawLine::instance) DrawLine::instance->ControlEnd();
}

void GameManager::GamePlayMove(engine::Vec2 pos) {
    if (warrilor && warrilor->IsDead()) return;
    float dx = pos.x - startPos.x;
    if (!playerRotated && std::fabs(dx) > 10.f) playerRotated = true;
    RotateShield(dx);
}

void GameManager::RotateShield(float delta) {
    float base = swipeBase > 0.f ? swipeBase : 1.f;  // the data check refuses 0; never divide by it
    delta = std::clamp(delta, -base, base);
    curShieldAniNormalizedTime = std::clamp(delta / base + prevShieldAniNormalizedTime, 0.f, 1.f);
    if (warrilor)
        if (engine::Animator* body = warrilor->GetCharacterAni()) body->Play("180", 0, curShieldAniNormalizedTime);
}

void GameManager::InvokeDragTip() {
    if (gp == GamePhase::Prepare && playUI) playUI->SetDragTipActive(true);
}

void GameManager::CheckOperate() {
    if (G::isPlaying) {
        noOperateTimer = 0.f;
        return;
    }
    noOperateTimer += time().deltaTime();
    const AdsConfig& ads = G::dc.gd.adsConfig;
    if (noOperateTimer > static_cast<float>(ads.noOperateOnline) && ads.masterSwitch != 0) {
        noOperateTimer = 0.f;  // an idle-time advertisement would show here; none is attached
    }
    const engine::Input& input = world().input();
    bool touchHeld = input.touchCount() > 0 && input.GetTouch(0).phase != engine::TouchPhase::Ended &&
                     input.GetTouch(0).phase != engine::TouchPhase::Canceled;
    if (input.GetMouseButton(0) || touchHeld) noOperateTimer = 0.f;
}
