#include "game/content/CoinFlightBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/core/FlyCoin.h"

namespace {

// [SECTION] looks: canvas pixels on the 1080 x 1920 reference
constexpr float kCoinSize = 84.f;      // as big as the counter's own coin
constexpr float kBlowScale = 1.3f;     // the counter swells to this and back
constexpr float kBlowTime = 0.35f;     // seconds
constexpr const char* kBlow = "Blow";  // the trigger, and the state it plays
constexpr const char* kIdle = "Idle";

engine::ControllerRef CounterController() {
    auto blow = std::make_shared<engine::AnimationClip>(kBlow, kBlowTime);
    blow->AddScaleKey("", 0.f, engine::Vec3(1.f))
        .AddScaleKey("", 0.4f * kBlowTime, engine::Vec3(kBlowScale, kBlowScale, 1.f))
        .AddScaleKey("", kBlowTime, engine::Vec3(1.f));
    auto idle = std::make_shared<engine::AnimationClip>(kIdle, 1.f);
    idle->AddScaleKey("", 0.f, engine::Vec3(1.f));
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(kBlow);
    const int base = c->AddLayer("Base");
    c->AddState(base, kBlow, blow, 1.f, false);  // the default: an animator switched on blows once
    c->AddState(base, kIdle, idle);
    c->AddTransition(base, kBlow, kIdle).ExitTime(1.f);
    c->AddAnyStateTransition(base, kBlow).IfTrigger(kBlow).ToSelf();
    return c;
}

}  // namespace

void CoinFlightBuilder::BuildFlyCoin(engine::Node& root) {
    engine::ui::RectTransform& rect = engine::ui::RectOf(root);
    uikit::Placement::Center(engine::Vec2(0.f), engine::Vec2(kCoinSize)).ApplyTo(rect);
    root.AddComponent<FlyCoin>();
    uikit::Coin(&root, "Coin", uikit::Placement::Center(engine::Vec2(0.f), engine::Vec2(kCoinSize)));
}

engine::Animator* CoinFlightBuilder::AnimateCounter(engine::Node& counter) {
    static const engine::ControllerRef controller = CounterController();
    auto* animator = counter.AddComponent<engine::Animator>();
    animator->SetController(controller);
    animator->SetEnabled(false);
    return animator;
}
