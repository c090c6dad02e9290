#pragma once
// The busiest moment of a level for the sound: music and the run sound, three arrows launched and, a frame
// later, two of them on the shield, a fruit, the body, a firework and the victory all at once. The sound
// tool renders it to listen to; the sound tests hold its mix under full scale.
#include <functional>

#include "game/audio/AudioGroup.h"
#include "game/audio/AudioManager.h"

/// Plays the moment on `audio`; `frame` plays the frame between the launches and the rest.
inline void PlayBusiestMoment(AudioManager& audio, const std::function<void()>& frame) {
    for (AudioGroup g : {AudioGroup::ArrowShootFlyFast, AudioGroup::ArrowShootFlyFast, AudioGroup::FireArrowShoot})
        audio.PlaySfx(g);
    frame();
    audio.PlaySfx(AudioGroup::ArrowHitShield);
    audio.PlaySfx(AudioGroup::ArrowHitShield);
    audio.PlaySfx(audio.watermelonSfx);
    audio.PlaySfx(audio.arrowHitMan);
    audio.Firework();
    audio.PlaySfx(audio.victory);
    audio.Run();
}
