#include "engine/audio/MixEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Between two held samples, as floats: each is turned back first, so that a clip of one value mixes as
// exactly that value.
float Lerp(int16_t a, int16_t b, float frac) {
    const float fa = a * AudioClip::kFromPcm, fb = b * AudioClip::kFromPcm;
    return fa + (fb - fa) * frac;
}

}  // namespace

MixEngine::MixEngine(int outputRate) : outputRate_(std::max(outputRate, 1)), limiter_(outputRate_) {}

void MixEngine::MarkQueued(int voice) {
    // The position is written before the release store of the state, so a reader that sees Queued
    // does not see the previous clip's position.
    status_[voice].position.store(0, std::memory_order_relaxed);
    status_[voice].state.store(VoiceState::Queued, std::memory_order_release);
}

void MixEngine::Render(float* out, int frames) noexcept {
    commands_.Drain([this](const MixCommand& c) { Apply(c); });
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.f);
    if (!pausedAll_)
        for (int v = 0; v < kMaxVoices; ++v)
            if (voices_[v].active) MixVoice(v, out, frames);
    limiter_.Process(out, frames, master_);
    Report(frames);
}

void MixEngine::Advance(int frames) noexcept {
    commands_.Drain([this](const MixCommand& c) { Apply(c); });
    if (!pausedAll_)
        for (int v = 0; v < kMaxVoices; ++v)
            if (voices_[v].active) AdvanceVoice(v, frames);
    Report(frames);
}

void MixEngine::Report(int frames) {
    for (int v = 0; v < kMaxVoices; ++v)
        if (voices_[v].active)
            status_[v].position.store(static_cast<uint32_t>(voices_[v].position), std::memory_order_relaxed);
    rendered_.fetch_add(frames, std::memory_order_acq_rel);
}

void MixEngine::Apply(const MixCommand& c) {
    using K = MixCommand::Kind;
    // Only these kinds index voices_; the others leave `voice` at its default. Both range checks
    // come before any array access.
    if ((c.kind == K::Play || c.kind == K::StopVoice || c.kind == K::SeekVoice) && c.voice >= kMaxVoices) return;
    if (c.source >= kMaxSources) return;
    Source& s = sources_[c.source];
    switch (c.kind) {
        case K::Play:
            Start(c);
            break;
        case K::StopVoice:
            // The voice may have ended by itself before this command arrived. Finishing it again
            // could overwrite a Free or Queued state that the game thread has set since.
            if (voices_[c.voice].active) Finish(c.voice);
            break;
        case K::SeekVoice: {
            Voice& v = voices_[c.voice];
            if (v.active) v.position = std::min<double>(c.frames, v.frames);
            break;
        }
        case K::SourceParams:
            s.volume = c.gain;
            s.mute = c.mute;
            s.loop = c.loop;
            s.music = c.music;
            break;
        case K::PauseSource:
            s.paused = true;
            break;
        case K::UnPauseSource:
            s.paused = false;
            break;
        case K::StopSource:
            for (int v = 0; v < kMaxVoices; ++v)
                if (voices_[v].active && voices_[v].source == c.source) Finish(v);
            s.paused = false;
            break;
        case K::MasterVolume:
            master_ = c.gain;
            break;
        case K::PauseAll:
            pausedAll_ = true;
            break;
        case K::ResumeAll:
            pausedAll_ = false;
            break;
        case K::PauseMusic:
            musicPaused_ = true;
            break;
        case K::ResumeMusic:
            musicPaused_ = false;
            break;
    }
}

void MixEngine::Start(const MixCommand& c) {
    Voice& v = voices_[c.voice];
    v = Voice{};
    status_[c.voice].position.store(0, std::memory_order_relaxed);
    if (!c.clip || c.clip->frames() == 0) {
        // Nothing to hear: done at once, so the game thread can give the voice back.
        Finish(c.voice);
        return;
    }
    v.clip = c.clip;
    v.samples = c.clip->made() ? c.clip->pcm().data() : nullptr;
    v.frames = c.clip->frames();
    v.channels = c.clip->channels();
    v.step = static_cast<double>(c.clip->sampleRate()) / outputRate_;
    v.delay = c.frames;
    v.gain = c.gain;
    v.source = c.source;
    v.oneShot = c.oneShot;
    v.active = true;
    status_[c.voice].state.store(VoiceState::Playing, std::memory_order_release);
}

void MixEngine::Finish(int voice) {
    voices_[voice].active = false;
    voices_[voice].samples = nullptr;
    voices_[voice].clip = nullptr;
    status_[voice].state.store(VoiceState::Finished, std::memory_order_release);
}

int MixEngine::FirstSoundingFrame(Voice& v, int frames) const {
    const Source& s = sources_[v.source];
    // A paused voice holds its place, delay included: the delay counts audio actually played.
    if (s.paused || (s.music && musicPaused_)) return frames;
    if (v.delay >= static_cast<uint32_t>(frames)) {
        v.delay -= static_cast<uint32_t>(frames);
        return frames;
    }
    const int first = static_cast<int>(v.delay);
    v.delay = 0;
    return first;
}

void MixEngine::MixVoice(int voice, float* out, int frames) {
    Voice& v = voices_[voice];
    const int first = FirstSoundingFrame(v, frames);
    if (first >= frames) return;
    const Source& s = sources_[v.source];
    const bool loop = !v.oneShot && s.loop;
    // A clip still being made plays silence meanwhile, its clock running as if it sounded.
    if (!v.samples && v.clip->made()) v.samples = v.clip->pcm().data();
    // A muted voice keeps moving, so that unmuting picks it up where it would have been.
    const float gain = s.mute ? 0.f : v.gain * s.volume;
    const double end = v.frames;
    for (int i = first; i < frames; ++i) {
        if (v.position >= end) {
            if (!loop) {
                Finish(voice);
                return;
            }
            v.position = std::fmod(v.position, end);
        }
        if (!v.samples) {
            v.position += v.step;
            continue;
        }
        const auto i0 = static_cast<uint32_t>(v.position);
        const float frac = static_cast<float>(v.position - i0);
        // Past the last frame a loop reads its first frame; a one-time clip holds its last.
        const uint32_t i1 = i0 + 1 < v.frames ? i0 + 1 : (loop ? 0 : i0);
        float l, r;
        if (v.channels == 1) {
            l = r = Lerp(v.samples[i0], v.samples[i1], frac);
        } else {
            l = Lerp(v.samples[2 * i0], v.samples[2 * i1], frac);
            r = Lerp(v.samples[2 * i0 + 1], v.samples[2 * i1 + 1], frac);
        }
        out[2 * i] += gain * l;
        out[2 * i + 1] += gain * r;
        v.position += v.step;
    }
    if (v.position >= end && !loop) Finish(voice);
}

// MixVoice's clock without its samples: the same positions, wraps and ends, frame for frame.
void MixEngine::AdvanceVoice(int voice, int frames) {
    Voice& v = voices_[voice];
    const int first = FirstSoundingFrame(v, frames);
    if (first >= frames) return;
    const bool loop = !v.oneShot && sources_[v.source].loop;
    const double end = v.frames;
    const int n = frames - first;
    if (v.step == 1.0 && v.position == std::floor(v.position) && v.position <= end) {
        // At the output's own rate the position stays a whole number, so it can jump: a loop wraps when a
        // frame starts at its end, which leaves it at its end (not at 0) when the last frame gets there.
        const double reached = v.position + n;
        if (reached < end) v.position = reached;
        else if (!loop) v.position = end;
        else v.position = std::fmod(reached - 1.0, end) + 1.0;
    } else {
        for (int i = 0; i < n; ++i) {
            if (v.position >= end) {
                if (!loop) break;
                v.position = std::fmod(v.position, end);
            }
            v.position += v.step;
        }
    }
    if (v.position >= end && !loop) Finish(voice);
}

}  // namespace engine
