/*
 * Routes the game's sound through two sources on one node, the first for music and the second for
 * effects. Awake claims the shared `instance` and takes the sources, and Start then reports clips
 * the scene left out and begins the music. Tap, Firework and the group overload only choose a
 * clip. The clip overload of PlaySfx then checks the sound setting, writes to the shared effects
 * source and records the request. PlayBgm and PauseBgm share a flag so that the trace shows
 * changes of state, not repeated calls.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

AudioManager* AudioManager::instance = nullptr;

namespace {

// Any non-zero value counts as on here, while Run asks for exactly 1: a stored 2 would play
// effects and music but not the run sound.
bool SoundOn() { return Prefs::Get(StoredKeys::Audio) != 0; }

// The jingle's clips in turn on the effects source. The clips and the source are the routine's own copies:
// it runs on its caller and never needs the manager again.
engine::Routine LuckJingle(std::vector<AudioManager::Clip> clips, engine::Ref<engine::AudioSource> source) {
    for (const AudioManager::Clip& clip : clips) {
        // Looked up again for each clip, because the source may be gone after a wait; the jingle
        // then ends.
        engine::AudioSource* sfx = source.get();
        if (!sfx) co_return;
        if (clip) {
            sfx->clip = clip;
            sfx->PlayOneShot(clip);
        }
        // Waiting out the clip's length keeps the clips from overlapping; a null entry adds no
        // playing time, and the next clip follows.
        co_await engine::Wait(clip ? clip->length() : 0.f);
    }
}

}  // namespace

// [SECTION] lifetime

void AudioManager::Awake() {
    // Returning before the sources are taken leaves the duplicate with none, and `instance` still
    // points at the first manager.
    if (instance && instance != this) {
        world().Destroy(&node());  // the manager of an earlier scene keeps playing
        return;
    }
    instance = this;
    // At creation, not on the first frame: a scene that lives one frame (the start-up) moves on before any
    // later frame, and a sound asked for before then needs its source.
    TakeSources();
    node().DontDestroyOnLoad();
}

void AudioManager::Start() {
    ReportMissingClips();
    PlayBgm();
}

void AudioManager::OnDestroy() {
    // A duplicate is destroyed while the first manager lives on, so only the owner may clear the
    // pointer.
    if (instance == this) instance = nullptr;
}

void AudioManager::TakeSources() {
    std::vector<engine::AudioSource*> sources;
    // Component order decides the roles, so swapping the two sources on the node would swap music
    // and effects.
    for (auto& c : node().components())
        if (auto* s = engine::As<engine::AudioSource>(c.get()); s && !s->destroyed()) sources.push_back(s);
    srcBgm = sources.size() > 0 ? sources[0] : nullptr;
    srcSfx = sources.size() > 1 ? sources[1] : nullptr;
    if (sources.size() < 2)
        engine::LogError("AudioManager '", node().name, "': needs two sound sources (music, effects), has ",
                         sources.size(), "; what has no source stays silent");
}

// Said once, by the one manager that lives, for each clip the scene did not give it.
void AudioManager::ReportMissingClips() const {
    // A clip field added to the class is reported only if it is listed here too.
    const std::pair<const char*, const Clip*> named[] = {
        {"tap", &tap},
        {"pick", &pick},
        {"tab", &tab},
        {"ticking", &ticking},
        {"arrowHitMan", &arrowHitMan},
        {"arrowHitShield1", &arrowHitShield1},
        {"arrowHitShield2", &arrowHitShield2},
        {"arrowHitShield3", &arrowHitShield3},
        {"arrowHitShield4", &arrowHitShield4},
        {"arrowHitShield5", &arrowHitShield5},
        {"arrowHitShield6", &arrowHitShield6},
        {"arrowHitShield7", &arrowHitShield7},
        {"arrowHitShield8", &arrowHitShield8},
        {"arrowShootFlyFast1", &arrowShootFlyFast1},
        {"arrowShootFlyFast2", &arrowShootFlyFast2},
        {"arrowShootFlyFast3", &arrowShootFlyFast3},
        {"arrowShootUp1", &arrowShootUp1},
        {"arrowShootUp2", &arrowShootUp2},
        {"victory", &victory},
        {"run", &run},
        {"flyAway", &flyAway},
        {"hitEnemy", &hitEnemy},
        {"fireFast1", &fireFast1},
        {"fireFast2", &fireFast2},
        {"slowArrow", &slowArrow},
        {"upgrade", &upgrade},
        {"tomatoSfx", &tomatoSfx},
        {"watermelonSfx", &watermelonSfx},
    };
    for (const auto& [name, clip] : named)
        if (!*clip) engine::LogWarning("AudioManager: no clip '", name, "'; it stays silent");
    for (const auto& [name, list] : {std::pair{"fireworks", &fireworks}, std::pair{"luckAudios", &luckAudios}}) {
        // Counts null entries: a list of five with two unset logs 5 clips, 2 missing. An empty
        // list has none missing, hence the separate test below.
        const auto missing = std::count(list->begin(), list->end(), nullptr);
        if (list->empty() || missing > 0)
            engine::LogWarning("AudioManager: '", name, "' has ", list->size(), " clips, ", missing,
                               " of them missing");
    }
    if (engine::AudioSource* bgm = srcBgm.get(); bgm && !bgm->clip)
        engine::LogWarning("AudioManager: the music source has no clip; no music");
}

// [SECTION] effects

void AudioManager::PlaySfx(const Clip& clip, float delay, float volumn) {
    // Tested before anything is touched, so a muted request changes neither the source nor the
    // trace.
    if (!SoundOn()) return;
    engine::AudioSource* sfx = srcSfx.get();
    if (!sfx || !clip) return;  // a missing clip was reported on the first frame
    // PlayDelayed takes no clip, so the source must already hold the one to play.
    sfx->clip = clip;
    sfx->volume = volumn;
    // Recorded when requested, not when heard: a delayed sound appears now with its delay.
    Record("play", "sfx", clip, delay, volumn);
    if (delay > 0.f)
        sfx->PlayDelayed(delay);
    else
        sfx->PlayOneShot(clip);
}

void AudioManager::PlaySfx(AudioGroup audioEffectGroup, float delay, float volue) {
    const engine::PoolVector<Clip> clips = GroupClips(audioEffectGroup);
    if (clips.empty()) {
        const int value = static_cast<int>(audioEffectGroup);
        // Each unknown group value is logged once, however often it is asked for.
        if (std::find(warnedGroups_.begin(), warnedGroups_.end(), value) == warnedGroups_.end()) {
            warnedGroups_.push_back(value);
            engine::LogError("当前类型没有音频文件，请检查 (group ", value, ")");
        }
        return;
    }
    // The draw comes before the sound setting is checked, so muting does not change how many
    // random numbers are used.
    PlaySfx(clips[static_cast<size_t>(G::RandomIndex(static_cast<int>(clips.size())))], delay, volue);
}

// Unset clips stay in the list, so one can be drawn, and that play is then silent.
engine::PoolVector<AudioManager::Clip> AudioManager::GroupClips(AudioGroup group) const {
    switch (group) {
        case AudioGroup::ArrowHitShield:
            return {arrowHitShield1, arrowHitShield2, arrowHitShield3, arrowHitShield4,
                    arrowHitShield5, arrowHitShield6, arrowHitShield7, arrowHitShield8};
        case AudioGroup::ArrowShootFlyFast:
            return {arrowShootFlyFast1, arrowShootFlyFast2, arrowShootFlyFast3};
        case AudioGroup::ArrowShootUp:
            return {arrowShootUp1, arrowShootUp2};
        case AudioGroup::FireArrowShoot:
            return {fireFast1, fireFast2};
    }
    return {};
}

void AudioManager::Tap() { PlaySfx(tap); }

void AudioManager::Pick() { PlaySfx(pick); }

void AudioManager::Tick() { PlaySfx(ticking); }

void AudioManager::Firework() { PlaySfx(RandomClip(fireworks)); }

// One flag serves every list, so a second empty list is not logged after the first.
AudioManager::Clip AudioManager::RandomClip(const std::vector<Clip>& clips) {
    if (clips.empty()) {
        if (!warnedEmptyList_) engine::LogError("AudioManager: RandomClip of an empty list plays nothing (said once)");
        warnedEmptyList_ = true;
        return nullptr;
    }
    return clips[static_cast<size_t>(G::RandomIndex(static_cast<int>(clips.size())))];
}

// [SECTION] music and the run

void AudioManager::PlayBgm() {
    engine::AudioSource* bgm = srcBgm.get();
    if (!bgm) return;
    if (!SoundOn()) {
        PauseBgm();
        return;
    }
    // Every play scene asks again: music already going goes on, paused music resumes where it was.
    if (bgm->isPaused()) bgm->UnPause();
    // Starts the clip only if resuming left nothing playing, so a new scene does not restart the
    // music.
    if (!bgm->isPlaying() && bgm->clip) bgm->Play();
    if (!bgmOn_) Record("play", "bgm", bgm->clip, 0.f, bgm->volume);
    bgmOn_ = true;
}

void AudioManager::PauseBgm() {
    engine::AudioSource* bgm = srcBgm.get();
    if (!bgm) return;
    // Pauses even when the flag is already off, since the run sound may be playing on this source.
    bgm->Pause();
    if (bgmOn_) Record("pause", "bgm", bgm->clip, 0.f, bgm->volume);
    bgmOn_ = false;
}

void AudioManager::Run() {
    if (Prefs::Get(StoredKeys::Audio) != 1) return;
    engine::AudioSource* bgm = srcBgm.get();
    if (!bgm || !run) return;
    Record("play", "bgm", run, 0.f, bgm->volume);
    // Played as a one-shot without setting the source's clip, which must remain the music for
    // PlayBgm to start.
    bgm->PlayOneShot(run);
}

engine::Routine AudioManager::PlayLuckAudio() { return LuckJingle(luckAudios, srcSfx); }

// [SECTION] trace

void AudioManager::Record(const char* action, const char* source, const Clip& clip, float delay, float volume) const {
    engine::Trace& trace = world().trace();
    // Leaves before the fields are built, so a disabled trace costs little.
    if (!trace.on()) return;
    trace.Record("sound", {{"action", action},
                           {"source", source},
                           {"clip", clip ? clip->name() : std::string()},
                           {"delay", delay},
                           {"volume", volume}});
}
