#include "game/audio/AudioManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    if (instance && instance != this) {
        world().Destroy(&node());  // the manager of an earlier scene keeps playing
        return;
    }
    instance = this;
}

void AudioManager::Start() { node().DontDestroyOnLoad(); }

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Record(const char* action, const char* source, const std::string& clip, float delay, float volume) {
    engine::Trace& trace = world().trace();
    if (!trace.on()) return;
    trace.Record("sound",
                 {{"action", action}, {"source", source}, {"clip", clip}, {"delay", delay}, {"volume", volume}});
}

void AudioManager::PlaySfx(const std::string& clip, float delay, float volumn) {
    if (Prefs::Get(StoredKeys::Audio) == 0) return;
    Record("play", "sfx", clip, delay, volumn);
}

void AudioManager::PlaySfx(AudioGroup audioEffectGroup, float delay, float volue) {
    static const std::vector<std::string> kHitShield{"arrowHitShield1", "arrowHitShield2", "arrowHitShield3",
                                                     "arrowHitShield4", "arrowHitShield5", "arrowHitShield6",
                                                     "arrowHitShield7", "arrowHitShield8"};
    static const std::vector<std::string> kFlyFast{"arrowShootFlyFast1", "arrowShootFlyFast2", "arrowShootFlyFast3"};
    static const std::vector<std::string> kShootUp{"arrowShootUp1", "arrowShootUp2"};
    static const std::vector<std::string> kFire{"fireFast1", "fireFast2"};
    const std::vector<std::string>* clips = nullptr;
    switch (audioEffectGroup) {
        case AudioGroup::ArrowHitShield:
            clips = &kHitShield;
            break;
        case AudioGroup::ArrowShootFlyFast:
            clips = &kFlyFast;
            break;
        case AudioGroup::ArrowShootUp:
            clips = &kShootUp;
            break;
        case AudioGroup::FireArrowShoot:
            clips = &kFire;
            break;
    }
    if (!clips) {
        engine::LogError("当前类型没有音频文件，请检查");
        return;
    }
    PlaySfx(RandomClip(*clips), delay, volue);
}

void AudioManager::Tap() { PlaySfx(tap); }

void AudioManager::Run() {
    if (Prefs::Get(StoredKeys::Audio) != 1) return;
    bgmPlaying = true;
    Record("play", "bgm", run, 0.f, 1.f);
}

void AudioManager::PauseBgm() {
    bgmPlaying = false;
    Record("pause", "bgm", "", 0.f, 1.f);
}

std::string AudioManager::RandomClip(const std::vector<std::string>& clips) { return G::RandomElement(clips); }
