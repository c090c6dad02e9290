#pragma once
// The real-time half of the mixer: voices, the command ring from the game thread, the mix and the limiter.
//
// Threads: the game thread stages commands (Stage) and publishes them once a frame (Publish); the audio
// thread calls Render, which applies every published command before it mixes, so the commands of one frame
// take effect on the same output sample. Render never allocates, locks or logs.
//
// Voices and sources are slots. The game thread owns slot bookkeeping (which voice is free, which clip it
// plays, keeping that clip alive); the audio thread reports back through each voice's status: Playing while
// it sounds or waits out a delay, Finished once it will not touch its clip again.
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/Limiter.h"
#include "engine/audio/SpscRing.h"

namespace engine {

class AudioClip;

enum class VoiceState : uint8_t { Free, Queued, Playing, Finished };

struct MixCommand {
    enum class Kind : uint8_t {
        Play,           // voice, source, clip, frames = delay, gain = volume scale, oneShot
        StopVoice,      // voice
        SeekVoice,      // voice, frames = position in clip frames
        SourceParams,   // source, gain = volume, mute, loop, music
        PauseSource,    // source
        UnPauseSource,  // source
        StopSource,     // source: stops its voices and unpauses it
        MasterVolume,   // gain
        PauseAll,
        ResumeAll,
        PauseMusic,
        ResumeMusic,
    };
    Kind kind = Kind::PauseAll;
    uint16_t voice = 0;
    uint16_t source = 0;
    const AudioClip* clip = nullptr;
    uint32_t frames = 0;
    float gain = 1.f;
    bool oneShot = false;
    bool mute = false;
    bool loop = false;
    bool music = false;
};

class MixEngine {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 48;
    static constexpr int kMaxSources = 64;
    static constexpr size_t kQueueSize = 2048;

    explicit MixEngine(int outputRate);
    MixEngine(const MixEngine&) = delete;
    MixEngine& operator=(const MixEngine&) = delete;

    int outputRate() const { return outputRate_; }

    // [SECTION] game thread
    /// Adds a command to this frame's batch; false when the ring is full (the command is dropped).
    bool Stage(const MixCommand& command) { return commands_.Stage(command); }
    /// Hands the batch to the audio thread; it takes effect at the start of the next Render.
    void Publish() { commands_.Publish(); }
    /// What the audio thread last said about a voice.
    VoiceState voiceState(int voice) const { return status_[voice].state.load(std::memory_order_acquire); }
    /// The voice's playback position in its clip's frames, as of the last Render.
    uint32_t voicePosition(int voice) const { return status_[voice].position.load(std::memory_order_relaxed); }
    /// Claims a free voice before its Play command is staged (position 0, state Queued).
    void MarkQueued(int voice);
    /// Gives a finished (or never started) voice back.
    void MarkFree(int voice) { status_[voice].state.store(VoiceState::Free, std::memory_order_release); }

    // [SECTION] audio thread
    /// Applies the published commands, then mixes `frames` interleaved stereo frames into `out`.
    void Render(float* out, int frames) noexcept;
    /// What Render does to the voices' clocks, without mixing a sample: for a mix nobody hears.
    void Advance(int frames) noexcept;
    /// Output frames rendered so far (readable from any thread).
    int64_t framesRendered() const { return rendered_.load(std::memory_order_acquire); }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const int16_t* samples = nullptr;  // null while the clip is still being made: it sounds silent
        uint32_t frames = 0;
        int channels = 1;
        double step = 1.0;  // clip frames per output frame
        double position = 0.0;
        uint32_t delay = 0;  // output frames still to wait
        float gain = 1.f;
        uint16_t source = 0;
        bool oneShot = false;
        bool active = false;
    };
    struct Source {
        float volume = 1.f;
        bool mute = false;
        bool loop = false;
        bool music = false;
        bool paused = false;
    };
    struct Status {
        std::atomic<VoiceState> state{VoiceState::Free};
        std::atomic<uint32_t> position{0};
    };

    void Apply(const MixCommand& c);
    void Start(const MixCommand& c);
    void Finish(int voice);
    void MixVoice(int voice, float* out, int frames);
    void AdvanceVoice(int voice, int frames);
    /// Where a voice starts sounding in a block of `frames` (its delay taken off); `frames` while it waits
    /// or is paused.
    int FirstSoundingFrame(Voice& v, int frames) const;
    /// After a block: the voices' positions for the game thread, the frames counted.
    void Report(int frames);

    int outputRate_;
    SpscRing<MixCommand, kQueueSize> commands_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<Source, kMaxSources> sources_{};
    std::array<Status, kMaxVoices> status_{};
    Limiter limiter_;
    float master_ = 1.f;
    bool pausedAll_ = false;
    bool musicPaused_ = false;
    std::atomic<int64_t> rendered_{0};
};

}  // namespace engine
