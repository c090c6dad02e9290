/*
 * Runs the take-off as coroutines: PlayLoadingAni starts LoadingScene, which moves the logo,
 * triggers the character and then starts ZhuanChangAni beside its own darkening loop. Both of
 * those last for kTransition, and it is the scroll that ends by loading the next scene. The loops
 * add the frame's time before setting a value, so the last step can pass the end.
 */
#include "game/core/Loading.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Haptics.h"
#include "game/core/G.h"
#include "game/core/Scenes.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

constexpr double kBeforeLogo = 1.0;
constexpr float kLogoFlight = 0.5f;
constexpr float kLogoRise = 600.f;  // canvas pixels
constexpr float kFlySoundDelay = 0.4f;
constexpr double kBeforeTransition = 1.3;
constexpr float kTransition = 0.5f;

}  // namespace

void Loading::Start() {
    if (taptoplay) taptoplay->text = L::_("TAP TO PLAY");
}

void Loading::PlayLoadingAni() {
    if (started_) return;  // one take-off, one scene load
    started_ = true;
    Haptics::Feedback(0.5f);
    if (taptoplay) taptoplay->node().SetActive(false);
    if (world().trace().on()) world().trace().Record("loading", {{"action", "tap"}});
    StartRoutine(LoadingScene());
}

engine::Routine Loading::LoadingScene() {
    co_await engine::Wait(kBeforeLogo);
    if (logo) {
        engine::ui::RectTransform& rect = engine::ui::RectOf(logo->node());
        const engine::Vec2 p0 = rect.anchoredPosition;
        // Each step is measured from p0, so rounding does not build up: at t = 0.25 the logo is
        // 300 pixels up. The logo is tested again after every wait, before rect is written.
        for (float t = 0.f; t < kLogoFlight;) {
            t += time().deltaTime();
            if (logo) rect.anchoredPosition = p0 + engine::Vec2(0.f, kLogoRise * t / kLogoFlight);
            co_await engine::EndOfFrame();
        }
    }
    if (playerAni) playerAni->SetTrigger(G::ANIMATION_FLY);
    if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->flyAway, kFlySoundDelay, 1.f);
    co_await engine::Wait(kBeforeTransition);
    // Started without co_await, so the scroll and the darkening below run side by side.
    StartRoutine(ZhuanChangAni(kTransition));
    for (float t = 0.f; t < kTransition;) {
        t += time().deltaTime();
        // The clamp holds alpha at 1 when the last step overshoots, as 0.51 / 0.5 = 1.02 would.
        if (mask) mask->color = engine::Vec4(0.f, 0.f, 0.f, std::min(1.f, t / kTransition));
        co_await engine::EndOfFrame();
    }
}

engine::Routine Loading::ZhuanChangAni(float duration) {
    if (zhuanchangRawImage) zhuanchangRawImage->node().SetActive(true);
    for (float t = 0.f; t < duration;) {
        t += time().deltaTime();
        // The renderer's own material (a copy of the shared one, made on first use): the scroll is this
        // picture's alone.
        if (zhuanchangRawImage) zhuanchangRawImage->material().textureOffset = engine::Vec2(0.f, t / duration);
        co_await engine::EndOfFrame();
    }
    // Reached even without a picture, because the loop counts time either way.
    NextScene();
}

void Loading::NextScene() { world().LoadScene(Scenes::PLAY_SCENE); }
