/*
 * Drives one figure through a level by way of the `hide` flag. Awake registers the recolouring
 * under a name and Start schedules it by that same name, so the two strings must match. Start also
 * draws `hide` once, and EnemyDead reads it later to decide whether a strike shows anything.
 */
#include "game/throw/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/throw/FxReplay.h"

namespace {

constexpr float kHideAbove = 0.7f;  // a draw above this hides the figure: probability 0.3
constexpr float kColorDelay = 0.3f;
constexpr float kHitSoundDelay = 0.3f;
constexpr double kFallDelay = 0.5;

void Show(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void Enemy::Awake() {
    DefineOperation("ChangePingTaiColor", [this] { ChangePingTaiColor(); });
}

void Enemy::Start() {
    // A draw of 0.85 hides the figure; 0.2, or exactly the threshold, leaves it shown.
    hide = world().random().value() > kHideAbove;
    if (enemyAni) enemyAni->node().SetActive(!hide);
    Invoke("ChangePingTaiColor", kColorDelay);
}

void Enemy::ChangePingTaiColor() {
    engine::MeshRenderer* renderer = pingtai ? pingtai->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !GameManager::instance) return;
    const int land = GameManager::instance->curLevelData.landId;
    // With three materials only lands 0 to 2 pass; the range tests must come before the slot is
    // read.
    if (land < 0 || land >= static_cast<int>(pingtaiMat.size()) || !pingtaiMat[static_cast<size_t>(land)]) {
        // The level data names a land the scene has no platform material for: the platform keeps its look.
        engine::LogError("set piece '", node().name, "': no platform material for land ", land);
        return;
    }
    renderer->sharedMaterial = pingtaiMat[static_cast<size_t>(land)];
}

engine::Routine Enemy::EnemyDead() {
    Record("struck");
    if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->hitEnemy, kHitSoundDelay, 1.f);
    if (!hide) Show(dropShield, true);
    co_await engine::Wait(kFallDelay);
    // A hidden figure ends here, having given only its "struck" event and the sound.
    if (hide) co_return;
    Record("falls");
    // Without an animator only the animation is skipped: the shield still vanishes and the effect
    // still plays.
    if (engine::Animator* figure = enemyAni.get()) {
        figure->SetEnabled(true);
        figure->SetTrigger(G::ANIMATION_ENEMY_DEAD);
        figure->speed = 1.f;
    }
    Show(dropShield, false);
    FxReplay::Show(enemyDeadFx.get());
}

void Enemy::Record(const char* action) const {
    engine::Trace& trace = world().trace();
    if (!trace.on()) return;
    nlohmann::json fields = {{"action", action}, {"figure", node().name}};
    // The view compares characters; comparing the bare pointers would compare addresses.
    if (std::string_view(action) == "struck") fields["hidden"] = hide;
    trace.Record("enemy", std::move(fields));
}
