#pragma once
// The sound service: plays the clips of every AudioSource in a World.
//
//   auto mixer = Mixer::CreateSdl();            // the default output device; nullptr when there is none
//   if (!mixer) mixer = Mixer::CreateNull();    // headless: plays nothing, records what played
//   world.AddService(std::move(mixer));         // LateUpdate hands each frame's sounds to the device
//
// Sounds asked for during a frame start together, on the same output sample, after that frame's LateUpdate.
// Delays count audio actually played (not game time): they stop while the sound is paused. The mixer pauses
// everything when the app goes to the background (Lifecycle) and resumes it when the app comes back; the
// music (sources flagged `music`) can also be paused on its own.
//
// Limits: kMaxVoices sounds at once (one more is dropped with a log line) and kMaxSources live sources.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixEngine.h"
#include "engine/platform/Lifecycle.h"
#include "engine/scene/Service.h"

namespace engine {

class AudioSource;

/// One sound that a source started (what the NullMixer records).
struct PlayedSound {
    std::string clip;    ///< the clip's name
    std::string source;  ///< the name of the source's node
    float volume = 1.f;  ///< source volume times the one-shot's scale, as started
    float delay = 0.f;   ///< seconds of output before it sounds
    bool oneShot = false;
    bool music = false;
    long long frame = 0;  ///< the World frame in which it was asked for
};

class Mixer : public Service, public LifecycleListener {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kMaxVoices = MixEngine::kMaxVoices;
    static constexpr int kMaxSources = MixEngine::kMaxSources;

    /// A mixer on the default output device (SDL audio), started at once. No device: a log line and nullptr.
    static std::unique_ptr<Mixer> CreateSdl();
    /// A mixer without a device (headless runs and tests): see NullMixer.
    static std::unique_ptr<Mixer> CreateNull();

    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // [SECTION] whole-mix controls (they take effect at once, not at the end of the frame)
    /// The volume of everything, [0, 1]; 1 by default.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    /// Holds every sound where it is (delays included), until ResumeAll.
    void PauseAll();
    void ResumeAll();
    /// True while the mix is held, by PauseAll or because the app is in the background.
    bool paused() const { return userPaused_ || appPaused_; }
    /// Holds the sources flagged `music`; the effects go on.
    void PauseMusic();
    void ResumeMusic();
    bool musicPaused() const { return musicPaused_; }

    /// Output frames produced so far, at outputRate() frames a second.
    int64_t outputFrames() const { return engine_.framesRendered(); }
    int outputRate() const { return engine_.outputRate(); }
    /// Voices sounding, waiting out a delay, or paused (a diagnostic; the limit is kMaxVoices).
    int activeVoices() const;
    /// Hands the sounds asked for so far to the audio thread now (LateUpdate does it every frame).
    void Flush();

    // [SECTION] Service and LifecycleListener
    void LateUpdate(float dt, float unscaledDt) override;
    void OnAppPause() override;
    void OnAppResume() override;

protected:
    explicit Mixer(int outputRate);
    MixEngine& engine() { return engine_; }
    /// After every LateUpdate's flush, with the frame's real seconds (the NullMixer advances its clock here).
    virtual void AfterFlush(float /*unscaledDt*/) {}
    /// Every sound a source starts, on the game thread, when the mixer records them (see recordsPlays).
    virtual void OnPlayed(PlayedSound&& /*sound*/) {}
    /// Whether OnPlayed wants the sounds: a mixer that only plays them makes no record (and no names' copies).
    virtual bool recordsPlays() const { return false; }

private:
    friend class AudioSource;
    struct SourceSlot {
        AudioSource* owner = nullptr;
        float volume = -1.f;  // as last sent; -1 forces the first send
        bool mute = false;
        bool loop = false;
        bool music = false;
    };
    struct VoiceSlot {
        AudioClipPtr clip;  // kept alive while the audio thread may read it
        int source = -1;
        bool inUse = false;
    };

    // AudioSource's side (game thread). Voice indices are -1 when nothing was started.
    int Register(AudioSource* source);
    void Unregister(AudioSource* source);
    int StartVoice(AudioSource& source, const AudioClipPtr& clip, float delay, float volumeScale, bool oneShot);
    void StopVoice(int voice);
    void SeekVoice(int voice, float seconds);
    void PauseSource(const AudioSource& source, bool pause);
    void StopSource(const AudioSource& source);
    bool VoiceSounding(int voice) const;
    float VoiceTime(int voice) const;

    void SyncSource(int slot);
    void Reclaim();
    void Send(const MixCommand& command);
    void SendNow(const MixCommand& command);
    int FreeVoice() const;

    MixEngine engine_;
    std::array<SourceSlot, kMaxSources> sources_{};
    std::array<VoiceSlot, kMaxVoices> voices_{};
    float master_ = 1.f;
    bool userPaused_ = false;
    bool appPaused_ = false;
    bool musicPaused_ = false;
    bool warnedVoices_ = false;
    bool warnedQueue_ = false;
};

}  // namespace engine
