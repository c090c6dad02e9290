// The controller's touch routing and shield steering. Touches reach here only in phases Play and
// ThrowShield (Update dispatches the splitter in those phases alone).
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/ui/PlayUI.h"

void GameManager::ControlStart(engine::Vec2 pos) {
    if (warrilor && warrilor->IsDead()) return;
    if (gp == GamePhase::Play) {
        startPos = pos;
        if (warrilor) warrilor->ControlStart();
        if (playUI) playUI->SetDragTipActive(false);
    }
    // In ThrowShield the throw line takes the touch once it exists.
    noOperateTimer = 0.f;
}

void GameManager::ControlMove(engine::Vec2 pos) {
    if (gp == GamePhase::Play) GamePlayMove(pos);
    noOperateTimer = 0.f;
}

void GameManager::ControlStationary(engine::Vec2 pos) {
    if (gp != GamePhase::Play) return;
    GamePlayMove(pos);
    noOperateTimer = 0.f;
}

void GameManager::ControlEnd(engine::Vec2) {
    if (warrilor && warrilor->IsDead()) return;
    if (warrilor) warrilor->ShieldIdleAni();
    prevShieldAniNormalizedTime = playerRotated ? curShieldAniNormalizedTime : G::CHARACTER_INIT_NORMALIZD_TIME;
    // In ThrowShield the throw line ends its line here once it exists. The idle timer is not reset.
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
    // The warrior's turning state "180" is put at this position once his animation exists.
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
