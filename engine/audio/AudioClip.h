#pragma once
// A sound clip: interleaved PCM, mono or stereo, at its own sample rate, with a name. It is made from float
// samples in [-1, 1] (or 16-bit ones) and held as signed 16-bit samples: half the memory of floats, and all
// the output can tell apart. The mixer turns them back into floats (sample / 32768) as it reads them.
// Clips are immutable once made and shared (AudioClipPtr): a source, the game's clip tables and the voice
// that is playing a clip all hold it, so it lives as long as anyone can still hear it.
//
//   auto tap = AudioClip::Load(resources, "Sounds/tap");        // Sounds/tap.wav or Sounds/tap.ogg
//   auto beep = SynthesizeClip("beep", 0.1f, [](double t) { return synth::Sine(880, t); });   (Synth.h)
//
// Nothing here throws: a missing or damaged file is logged once and gives a silent clip of that name.
//
// A clip can also be handed out before its sound exists (Pending), with its length already known, and made
// later, once, on another thread (Complete): its length, rate and name are there from the start, so
// everything that times itself by the clip behaves the same; pcm() waits for the sound, and the mixer
// asks made() and plays silence (with its clock running) until then.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SamplePages.h"

namespace engine {

class Resources;
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// Rates outside this range are refused as damaged data.
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 192000;
    /// A held sample s stands for the float s * kFromPcm: full scale is 32768, so halves, quarters and so on
    /// come back exactly.
    static constexpr float kFromPcm = 1.f / 32768.f;

    /// The 16-bit sample for a float one: rounded to the nearest step, clamped to [-1, 1] (1 gives 32767);
    /// a non-finite sample gives 0.
    static int16_t ToPcm(float sample);

    /// A clip of `channels` (1 or 2) interleaved float samples at `sampleRate` Hz, held as 16-bit ones
    /// (ToPcm); bad parameters are logged and give a silent clip.
    AudioClip(std::string name, int sampleRate, int channels, std::span<const float> samples);
    /// The same from 16-bit samples, taken as they are.
    AudioClip(std::string name, int sampleRate, int channels, std::span<const int16_t> samples);

    /// A clip of `frames` frames whose samples come later, through Complete.
    static std::shared_ptr<AudioClip> Pending(std::string name, int sampleRate, int channels, uint32_t frames);
    /// Gives a pending clip its samples, from `made` (a clip of the same length, rate and channels; else the
    /// pending one is completed with silence and the difference logged), taken over when nothing else holds
    /// `made`. Any thread; once.
    static void Complete(const AudioClip& pending, AudioClipPtr made);
    /// Completes a pending clip with silence (its making was given up). Any thread; once.
    static void CompleteSilent(const AudioClip& pending);

    /// The same from interleaved signed 16-bit samples.
    static AudioClipPtr FromS16(std::string name, int sampleRate, int channels, std::span<const int16_t> samples);
    /// A clip with no samples (length 0): what a missing file gives.
    static AudioClipPtr Silent(std::string name);
    /// The WAV or OGG file behind a resource path, tried as path.wav then path.ogg; named after the path's
    /// last segment ("Sounds/tap" -> "tap"). Missing or unreadable: one log line and a silent clip.
    static AudioClipPtr Load(const Resources& resources, std::string_view path);
    /// A WAV or OGG file (told apart by its first bytes). Unreadable: one log line and a silent clip.
    static AudioClipPtr LoadFile(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Sample frames (one sample per channel each).
    uint32_t frames() const { return frames_; }
    /// Seconds of sound.
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.f; }
    /// True once the samples are there (always, but for a pending clip not yet completed).
    bool made() const { return made_.load(std::memory_order_acquire); }
    /// Interleaved 16-bit samples, frames() * channels() of them; waits for a pending clip to be completed.
    std::span<const int16_t> pcm() const {
        made_.wait(false, std::memory_order_acquire);
        return samples_;
    }
    /// A copy of the samples as floats in [-1, 1) (sample * kFromPcm), for writing out and checking; waits as
    /// pcm() does.
    std::vector<float> Floats() const;
    /// The largest absolute sample (0 for a silent clip).
    float peak() const;

private:
    /// Takes the rate and channel count when they are sound; else logs why and leaves the clip silent.
    bool Accept(int sampleRate, int channels);

    std::string name_;
    int sampleRate_ = 48000;
    int channels_ = 1;
    uint32_t frames_ = 0;
    std::vector<int16_t, SamplePages<int16_t>> samples_;
    std::atomic<bool> made_{true};
};

}  // namespace engine
