#pragma once
// The one place that plays sound: reached through `instance` (callers check it exists), obeying the sound
// setting ("Audio"), surviving scene loads; a second manager removes itself. Clips are named here until the
// sound service plays them; every sound asked for is recorded in the trace ("sound").
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/audio/AudioGroup.h"

class AudioManager : public engine::Component {
public:
    static AudioManager* instance;

    // [SECTION] clips (scene)
    std::string tap = "tap";
    std::string run = "run";
    std::string victory = "victory";
    std::vector<std::string> fireworks{"fireworks1", "fireworks2", "fireworks3"};
    std::string arrowHitMan = "arrowHitMan";
    std::string slowArrow = "slowArrow";
    std::string tomatoSfx = "tomatoSfx";
    std::string watermelonSfx = "watermelonSfx";
    bool bgmPlaying = false;  ///< the music source is playing

    /// One effect clip, after `delay` seconds, at volume `volumn`; nothing when sound is off.
    void PlaySfx(const std::string& clip, float delay = 0.f, float volumn = 1.f);
    /// A clip of `audioEffectGroup`, drawn at random; a group without clips logs and plays nothing.
    void PlaySfx(AudioGroup audioEffectGroup, float delay = 0.f, float volue = 1.f);
    /// The button sound.
    void Tap();
    /// The running sound on the music source, only when "Audio" is exactly 1.
    void Run();
    /// Pauses the music source (and with it the running sound).
    void PauseBgm();
    /// A uniformly drawn clip of `clips`.
    std::string RandomClip(const std::vector<std::string>& clips);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Record(const char* action, const char* source, const std::string& clip, float delay, float volume);
};
