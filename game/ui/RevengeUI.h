#pragma once
// The revive offer after the warrior's first death in a level, shown while game time is frozen: a countdown
// of about ten seconds on real time that each tap on the screen shortens by one second. Reviving reloads the
// play scene, which resumes at the wave reached; when the countdown runs out the level is lost
// (GameManager::FinishStory).
//
// Trace: "countdown" {"value":n} for each value the countdown shows (10, 9 ... 1 without taps).
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Label;
class Picture;
namespace engine::ui {
class Label;
}

class RevengeUI : public engine::Component {
public:
    // [SECTION] scene elements
    engine::Ref<Label> countdownText;              ///< the whole seconds left
    engine::Ref<Label> title;                      ///< "Revive Countdown"
    engine::Ref<Label> revengeTitleText;           ///< "Revive Countdown" (the card's own heading)
    engine::Ref<engine::ui::Label> reviveBtnText;  ///< " Revive"
    engine::Ref<engine::ui::Label> refuseBtnText;  ///< "No,Thanks"
    engine::Ref<Picture> countdownRing;            ///< a ring round the number that drains with the time left
    float initTime = 10.5f;                        ///< the countdown's length, seconds
    float timer = 0.f;                             ///< real seconds since the screen was first shown

    // [SECTION] operations
    /// initTime = 10.5 (the timer is left alone).
    void ResetTime();
    /// Takes one second off the countdown (a tap on the screen).
    void SpeedUp();
    /// Revives at once: time runs again and the play scene reloads.
    void PlayAd();
    /// Registers the same revive as what a watched advertisement would call.
    void LoadSceneCallBack();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();
    std::function<void()> revive_;  // made once, reused by LoadSceneCallBack
    int shown_ = -1;                // the value on screen
    bool finished_ = false;         // FinishStory has been called
};
