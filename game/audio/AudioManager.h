#pragma once
// The one place that plays sound: a component reached through `instance` (callers check that it exists),
// holding every clip, a music source and an effects source. It survives scene loads; a manager brought by
// a later scene removes itself at once. Every sound obeys the sound setting (stored "Audio") except the
// lucky-draw jingle.
//
// The scene gives it its clips and two AudioSources on the same node, music first: at its creation the
// manager takes the first as `srcBgm` and the second as `srcSfx`. Every sound it is asked for is recorded
// in the trace ("sound": action, source "bgm" or "sfx", clip, delay, volume).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/audio/AudioGroup.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component {
public:
    using Clip = engine::AudioClipPtr;

    static AudioManager* instance;

    // [SECTION] clips (scene)
    Clip tap, pick, tab, ticking, arrowHitMan;
    Clip arrowHitShield1, arrowHitShield2, arrowHitShield3, arrowHitShield4;
    Clip arrowHitShield5, arrowHitShield6, arrowHitShield7, arrowHitShield8;
    Clip arrowShootFlyFast1, arrowShootFlyFast2, arrowShootFlyFast3;
    Clip arrowShootUp1, arrowShootUp2;
    Clip victory, run, flyAway, hitEnemy;
    Clip fireFast1, fireFast2;
    Clip slowArrow, upgrade, tomatoSfx, watermelonSfx;
    std::vector<Clip> fireworks;
    std::vector<Clip> luckAudios;  ///< the lucky-draw jingle, played in order

    // [SECTION] sources (taken on the first frame)
    engine::Ref<engine::AudioSource> srcBgm;  ///< the music (also carries the run sound)
    engine::Ref<engine::AudioSource> srcSfx;  ///< every effect

    // [SECTION] playing
    /// One effect clip after `delay` seconds at volume `volumn` (0..1). A delayed clip restarts the effects
    /// source (a later delayed one replaces it); an undelayed one overlaps whatever is playing.
    void PlaySfx(const Clip& clip, float delay = 0.f, float volumn = 1.f);
    /// A clip of the group drawn at random, played as above.
    void PlaySfx(AudioGroup audioEffectGroup, float delay = 0.f, float volue = 1.f);
    /// Starts the music (or resumes it where it was paused) when sound is on; pauses it when sound is off.
    void PlayBgm();
    /// Pauses the music source, and with it the run sound.
    void PauseBgm();
    void Tap();
    void Pick();
    void Tick();
    /// One of the fireworks clips, at random.
    void Firework();
    /// The running sound on the music source, only when "Audio" is exactly 1.
    void Run();
    /// `clips[k]` for a random k; nullptr (said once) for an empty list.
    Clip RandomClip(const std::vector<Clip>& clips);
    /// The lucky-draw jingle: each clip of `luckAudios` in turn, whatever the sound setting. The caller runs
    /// it on itself (StartRoutine), so it ends with the caller.
    engine::Routine PlayLuckAudio();

    /// The clips of a group, in order (empty for a value outside the groups).
    /// In reused storage: a group is picked from on every hit.
    engine::PoolVector<Clip> GroupClips(AudioGroup group) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void TakeSources();
    void ReportMissingClips() const;
    void Record(const char* action, const char* source, const Clip& clip, float delay, float volume) const;

    bool bgmOn_ = false;  // the music was last started (not paused): the trace says each change once
    bool warnedEmptyList_ = false;
    std::vector<int> warnedGroups_;
};
