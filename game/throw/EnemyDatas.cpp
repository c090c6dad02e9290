#include "game/throw/EnemyDatas.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/feedback/Feedback.h"
#include "game/throw/FxReplay.h"

namespace {

constexpr float kRunStep = 0.05f;    // along the parent's x, per physics step
constexpr double kRunUpReal = 0.45;  // real seconds before the first step
constexpr double kRunTime = 3.0;     // physics seconds of running
// Physics time is summed from float steps: 150 steps of 0.02f fall short of 3 by 7e-8, and must count as 3.
constexpr double kRunTimeSlack = 1e-6;
constexpr int kHitFxChild = 2;

}  // namespace

// [SECTION] record

void EnemyDatas::SetData(const EnemyData& enemy) {
    id = enemy.id;
    type = enemy.type;
    locPostion = {enemy.localX, enemy.localY, enemy.localZ};
}

// [SECTION] animation

engine::Animator* EnemyDatas::Anim() {
    if (!enemyTran && node().childCount() > 0) {
        enemyTran = node().GetChild(0);
        anim = enemyTran->GetComponent<engine::Animator>();
    }
    return anim.get();
}

void EnemyDatas::SetTrigger(std::string_view trigger) {
    engine::Animator* a = Anim();
    if (!a) return;  // a template without its animated body: nothing to show
    if (!lastTrigger.empty()) a->ResetTrigger(lastTrigger);
    a->SetTrigger(trigger);
    lastTrigger = std::string(trigger);
}

void EnemyDatas::PlayDieAnim() {
    Record("dies");
    SetTrigger(G::ANIMATION_DIE);
}

void EnemyDatas::PlayIdleAnim() { SetTrigger(G::ANIMATION_IDIE); }

void EnemyDatas::PlayChaoFengAnim() { SetTrigger(G::ANIMATION_CHAOFENG); }

void EnemyDatas::PlayRunAnim() { SetTrigger(G::ANIMATION_DIRENRUN); }

void EnemyDatas::PlayAttackAnim() {
    if (engine::Animator* a = Anim()) a->SetTrigger(G::ANIMATION_ATTACK);
}

void EnemyDatas::PlayColliAnim() {
    Record("hit");
    Feedback::Struck(world(), node(), id);
    if (node().childCount() > kHitFxChild) FxReplay::Show(node().GetChild(kHitFxChild));
    PlayDieAnim();
}

// [SECTION] running away

void EnemyDatas::LeftRun() { StartRoutine(MoveEnemy(true)); }

void EnemyDatas::RightRun() { StartRoutine(MoveEnemy(false)); }

engine::Routine EnemyDatas::MoveEnemy(bool isLeft) {
    if (world().trace().on())
        world().trace().Record("enemy",
                               {{"action", "runs"}, {"id", id}, {"type", type}, {"side", isLeft ? "left" : "right"}});
    PlayRunAnim();
    Anim();
    const engine::Ref<engine::Node> body = enemyTran;
    if (!body) co_return;
    const engine::Vec3 away(isLeft ? 1.f : -1.f, 0.f, 0.f);
    body->LookAt(body->position() + away);
    const float step = isLeft ? kRunStep : -kRunStep;
    double elapsed = 0.0;
    // The throw line may run this on itself: from the first wait on only the body (checked) and the
    // world's clock are touched, never this component, which may be gone with its member.
    const engine::Time& clock = time();
    co_await engine::WaitRealtime(kRunUpReal);
    if (!body) co_return;
    float x = body->localPosition.x;
    while (elapsed < kRunTime - kRunTimeSlack) {
        x += step;
        elapsed += clock.fixedDeltaTime;
        body->localPosition = {x, 0.f, 0.f};
        co_await engine::FixedStep();
        if (!body) co_return;
    }
    co_await engine::FixedStep();
}

// [SECTION] hooks

void EnemyDatas::Start() {
    if (node().childCount() == 0) {
        engine::LogError("squad member '", node().name, "' has no body (child 0)");
        return;
    }
    enemyTran = node().GetChild(0);
    anim = enemyTran->GetComponent<engine::Animator>();
}

void EnemyDatas::OnTriggerEnter(const engine::TriggerContact& contact) {
    // The shield's tag may sit on the collider's own node below its rigid body, which `other` names.
    const bool shield = (contact.other && contact.other->tag == G::TAG_SHIELD) ||
                        (contact.collider && contact.collider->node().tag == G::TAG_SHIELD);
    if (shield) PlayColliAnim();
}

void EnemyDatas::Record(const char* action) const {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("enemy", {{"action", action}, {"id", id}, {"type", type}});
}
