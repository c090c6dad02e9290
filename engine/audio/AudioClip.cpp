#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDecoder.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

namespace engine {

int16_t AudioClip::ToPcm(float sample) {
    if (!std::isfinite(sample)) return 0;
    // Rounded half away from zero, as std::lround would, without its library call: this runs for every
    // sample the game makes. Within the clamp, adding the half is exact.
    const float scaled = std::clamp(sample * 32768.f, -32768.f, 32767.f);
    return static_cast<int16_t>(scaled + (scaled < 0.f ? -0.5f : 0.5f));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::span<const float> samples)
    : name_(std::move(name)) {
    if (!Accept(sampleRate, channels)) return;
    samples_.resize(samples.size() - samples.size() % channels_);  // a cut-off last frame is dropped
    std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples_.size()), samples_.begin(),
                   ToPcm);
    frames_ = static_cast<uint32_t>(samples_.size() / channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::span<const int16_t> samples)
    : name_(std::move(name)) {
    if (!Accept(sampleRate, channels)) return;
    samples_.assign(samples.begin(), samples.end() - samples.size() % channels_);  // a cut-off last frame is dropped
    frames_ = static_cast<uint32_t>(samples_.size() / channels_);
}

bool AudioClip::Accept(int sampleRate, int channels) {
    if (channels != 1 && channels != 2) {
        LogError("audio clip ", name_, ": ", channels, " channels (1 or 2 expected); using silence");
        return false;
    }
    if (sampleRate < kMinRate || sampleRate > kMaxRate) {
        LogError("audio clip ", name_, ": sample rate ", sampleRate, " Hz is out of range; using silence");
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    return true;
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name, int sampleRate, int channels, uint32_t frames) {
    auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::span<const int16_t>{});
    if (clip->sampleRate_ != sampleRate || clip->channels_ != channels) return clip;  // refused: silent and made
    clip->frames_ = frames;
    clip->made_.store(false, std::memory_order_relaxed);
    return clip;
}

void AudioClip::Complete(const AudioClip& shared, AudioClipPtr madePtr) {
    if (shared.made() || !madePtr) return;
    const AudioClip& made = *madePtr;
    if (!made.made()) return;  // given up too: still pending
    // Shared as const, but a pending clip is always one Pending made (not const): its samples arrive here,
    // once, before `made_` says so.
    AudioClip& pending = const_cast<AudioClip&>(shared);
    if (made.frames() == pending.frames_ && made.channels() == pending.channels_ &&
        made.sampleRate() == pending.sampleRate_) {
        // Held by nobody else, the made clip gives its samples up rather than have them copied.
        if (madePtr.use_count() == 1)
            pending.samples_ = std::move(const_cast<AudioClip&>(made).samples_);
        else
            pending.samples_ = made.samples_;
    } else {
        LogError("audio clip ", pending.name_, ": made with ", made.frames(), " frames where ", pending.frames_,
                 " were promised; using silence");
        pending.samples_.assign(static_cast<size_t>(pending.frames_) * pending.channels_, 0);
    }
    pending.made_.store(true, std::memory_order_release);
    pending.made_.notify_all();
}

void AudioClip::CompleteSilent(const AudioClip& shared) {
    if (shared.made()) return;
    AudioClip& pending = const_cast<AudioClip&>(shared);  // see Complete
    pending.samples_.assign(static_cast<size_t>(pending.frames_) * pending.channels_, 0);
    pending.made_.store(true, std::memory_order_release);
    pending.made_.notify_all();
}

AudioClipPtr AudioClip::FromS16(std::string name, int sampleRate, int channels, std::span<const int16_t> samples) {
    return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, samples);
}

AudioClipPtr AudioClip::Silent(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), 48000, 1, std::span<const int16_t>{});
}

AudioClipPtr AudioClip::Load(const Resources& resources, std::string_view path) {
    // Without a slash the whole path is the name.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    // Locate logs a refused or missing path itself (once per path).
    auto file = resources.Locate(path, {".wav", ".ogg"});
    if (!file) return Silent(std::move(name));
    return LoadFile(*file, std::move(name));
}

AudioClipPtr AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    auto decoded = DecodeAudioFile(file, error);
    if (!decoded) {
        LogError("audio clip ", name, ": cannot read ", file.string(), " (", error, "); using silence");
        return Silent(std::move(name));
    }
    return std::make_shared<AudioClip>(std::move(name), decoded->sampleRate, decoded->channels,
                                       std::span<const float>(decoded->samples));
}

std::vector<float> AudioClip::Floats() const {
    const std::span<const int16_t> held = pcm();
    std::vector<float> out(held.size());
    std::transform(held.begin(), held.end(), out.begin(), [](int16_t s) { return s * kFromPcm; });
    return out;
}

float AudioClip::peak() const {
    int p = 0;
    for (int16_t s : pcm()) p = std::max(p, std::abs(static_cast<int>(s)));
    return p * kFromPcm;
}

}  // namespace engine
