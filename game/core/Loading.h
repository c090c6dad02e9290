#pragma once
// The loading screen's component. It shows "TAP TO PLAY"; the player's tap starts the take-off: after 1 s
// the logo flies up off the screen (0.5 s), the character gets the trigger "Fly" (with the fly-away sound
// 0.4 s later), and 1.3 s after that the transition picture scrolls while the screen darkens (0.5 s), and the
// play scene loads: about 3.3 s from the tap. Taps after the first are ignored.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

class Label;
class Picture;
namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

class Loading : public engine::Component {
public:
    engine::Ref<Picture> mask;     ///< full-screen, darkened to black at the end
    engine::Ref<Picture> logo;     ///< flown up off the screen
    engine::Ref<Label> taptoplay;  ///< "TAP TO PLAY"
    /// The transition picture: a quad before the camera drawn with its own material, whose texture offset
    /// scrolls; hidden until the transition.
    engine::Ref<engine::MeshRenderer> zhuanchangRawImage;
    engine::Ref<engine::Animator> playerAni;  ///< the character; gets the trigger "Fly"

    /// The player's tap: a vibration, the invitation goes and the take-off starts (once).
    void PlayLoadingAni();
    engine::Routine LoadingScene();
    /// Scrolls the transition picture for `duration` seconds, then loads the play scene.
    engine::Routine ZhuanChangAni(float duration);
    void NextScene();

    void Start() override;

private:
    bool started_ = false;
};
