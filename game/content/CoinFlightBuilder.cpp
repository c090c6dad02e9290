/*
 * Makes the scene pieces of the coin flight from the current looks: the node of one flying coin,
 * and the animator that swells the coin counter. Counters share one controller, which is rebuilt
 * on the next request after the looks' generation has changed.
 */
#include "game/content/CoinFlightBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/core/FlyCoin.h"
#include "game/looks/Looks.h"

namespace {

// The look: the coin flight of assets/looks/screens.json.
const CoinFlightLook& Look() { return Looks::Get().screens.coinFlight; }
constexpr const char* kBlow = "Blow";  // the trigger, and the state it plays
constexpr const char* kIdle = "Idle";

engine::ControllerRef CounterController() {
    const float blowTime = Look().blowTime, blowScale = Look().blowScale;
    auto blow = std::make_shared<engine::AnimationClip>(kBlow, blowTime);
    // The swell peaks at two fifths of the blow: with a blowTime of 0.5 the counter is largest at
    // 0.2 s and back to size 1 at 0.5 s.
    blow->AddScaleKey("", 0.f, engine::Vec3(1.f))
        .AddScaleKey("", 0.4f * blowTime, engine::Vec3(blowScale, blowScale, 1.f))
        .AddScaleKey("", blowTime, engine::Vec3(1.f));
    auto idle = std::make_shared<engine::AnimationClip>(kIdle, 1.f);
    idle->AddScaleKey("", 0.f, engine::Vec3(1.f));
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddTrigger(kBlow);
    const int base = c->AddLayer("Base");
    c->AddState(base, kBlow, blow, 1.f, false);  // the default: an animator switched on blows once
    c->AddState(base, kIdle, idle);
    c->AddTransition(base, kBlow, kIdle).ExitTime(1.f);
    // ToSelf lets a trigger that comes in the middle of a blow start it again from the first key.
    c->AddAnyStateTransition(base, kBlow).IfTrigger(kBlow).ToSelf();
    return c;
}

}  // namespace

void CoinFlightBuilder::BuildFlyCoin(engine::Node& root) {
    engine::ui::RectTransform& rect = engine::ui::RectOf(root);
    const float coinSize = Look().coinSize;
    uikit::Placement::Center(engine::Vec2(0.f), engine::Vec2(coinSize)).ApplyTo(rect);
    root.AddComponent<FlyCoin>();
    uikit::Coin(&root, "Coin", uikit::Placement::Center(engine::Vec2(0.f), engine::Vec2(coinSize)));
}

engine::Animator* CoinFlightBuilder::AnimateCounter(engine::Node& counter) {
    static engine::ControllerRef controller;
    static unsigned madeFrom = 0;
    // The null test covers the first call, when the generation may still equal the initial 0.
    if (!controller || madeFrom != Looks::Generation()) {  // again when the looks change
        madeFrom = Looks::Generation();
        controller = CounterController();
    }
    auto* animator = counter.AddComponent<engine::Animator>();
    animator->SetController(controller);
    // Blow is the default state, so an animator left enabled here would swell the counter before
    // any coin has landed.
    animator->SetEnabled(false);
    return animator;
}
