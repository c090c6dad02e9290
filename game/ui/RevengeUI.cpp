/*
 * Runs the revive countdown and ends it in one of two ways. Update compares initTime, which
 * SpeedUp lowers, with the real time gathered in timer, and calls Finish when less than one second
 * is left. PlayAd, called directly or through the callback registered with SDKManager, reloads the
 * play scene instead.
 */
#include "game/ui/RevengeUI.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Label.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/feedback/Feedback.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

// The extra half second lets 10 show first: 10.5 minus one short frame floors to 10. Without taps
// the offer ends after about 9.5 seconds, when the floor reaches 0.
constexpr float kCountdown = 10.5f;

}  // namespace

void RevengeUI::Start() {
    const std::string heading = L::_("Revive Countdown");
    if (title) title->text = heading;
    if (revengeTitleText) revengeTitleText->text = heading;
    if (reviveBtnText) reviveBtnText->text = L::_(" Revive");
    if (refuseBtnText) refuseBtnText->text = L::_("No,Thanks");
    ResetTime();
}

void RevengeUI::Update() {
    if (finished_) return;
    // Taps that take the countdown to 0 or below in one frame end the offer as running out does: the
    // screen must never stay open with nothing counting.
    if (initTime <= 0.f) {
        Finish();
        return;
    }
    timer += time().unscaledDeltaTime();
    const int n = static_cast<int>(std::floor(initTime - timer));
    if (n <= 0) {
        Finish();
        return;
    }
    if (countdownRing) countdownRing->SetFillAmount((initTime - timer) / kCountdown);
    // The ring moves every frame, but text, trace and feedback wait for a new number. Two quick
    // taps can go from 8 to 6 without reporting 7.
    if (n == shown_) return;
    shown_ = n;
    if (countdownText) countdownText->text = std::to_string(n);
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("countdown", {{"value", n}});
    Feedback::Countdown(world());
}

void RevengeUI::ResetTime() { initTime = kCountdown; }

void RevengeUI::SpeedUp() { initTime -= 1.f; }

void RevengeUI::PlayAd() {
    time().timeScale = G::UNFREEZE_SPEED;
    world().LoadScene(G::PLAY_SCENE);
}

void RevengeUI::LoadSceneCallBack() {
    if (!revive_) {
        engine::Ref<RevengeUI> self = this;  // a callback left behind by a gone screen does nothing
        revive_ = [self] {
            if (self) self->PlayAd();
        };
    }
    SDKManager::SetSuccessCallback(this, revive_);
}

void RevengeUI::OnDestroy() { SDKManager::ClearSuccessCallback(this); }

void RevengeUI::Finish() {
    // Set first, so later Updates return at once and the loss is not reported again.
    finished_ = true;
    if (GameManager::instance) GameManager::instance->FinishStory();
}
