#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The fractional part of x in [0, 1), by a truncating conversion: std::floor is a library call on the
// plain x86-64 target, and these run for every sample of every clip.
double Fraction(double x) {
    const double f = x - static_cast<double>(static_cast<int64_t>(x));
    return f < 0.0 ? f + 1.0 : f;
}

// Where in its period a wave of hz is at t.
double Phase(double hz, double t) { return Fraction(hz * t); }

}  // namespace

float SineOfPhase(double cycles) {
    // Range-reduced to a quarter wave, then a Taylor polynomial to x^9: within 4e-6 of the true sine (far
    // below what a 16-bit output can show) at a fraction of std::sin's cost, which matters when every
    // clip of the game is made at start-up.
    const double f = Fraction(cycles);
    double x = kTwoPi * (f > 0.5 ? f - 1.0 : f);  // [-pi, pi]
    constexpr double kHalfPi = 0.5 * std::numbers::pi;
    if (x > kHalfPi) x = std::numbers::pi - x;
    if (x < -kHalfPi) x = -std::numbers::pi - x;
    const double x2 = x * x;
    constexpr double k3 = -1.0 / 6, k5 = 1.0 / 120, k7 = -1.0 / 5040, k9 = 1.0 / 362880;
    return static_cast<float>(x * (1.0 + x2 * (k3 + x2 * (k5 + x2 * (k7 + x2 * k9)))));
}

float Sine(double hz, double t) { return SineOfPhase(hz * t); }

float Triangle(double hz, double t) {
    double p = Phase(hz, t);
    double v = p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
    return static_cast<float>(v);
}

float Square(double hz, double t) { return Phase(hz, t) < 0.5 ? 1.f : -1.f; }

float Saw(double hz, double t) { return static_cast<float>(2.0 * Phase(hz, t) - 1.0); }

double NoteHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

float Noise(uint32_t seed, uint64_t index) {
    // splitmix64 of (seed, index): well mixed, and the same everywhere, unlike the standard distributions.
    uint64_t z = index + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(seed) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

float Pluck(double t, double attack, double decay) {
    if (t < 0.0) return 0.f;
    if (t < attack) return static_cast<float>(t / attack);
    if (decay <= 0.0) return 0.f;
    return std::exp(static_cast<float>(-(t - attack) / decay));
}

float Adsr::At(double t, double held) const {
    auto level = [this](double u) {
        if (u < 0.0) return 0.0;
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < held) return static_cast<float>(level(t));
    if (release <= 0.0 || t >= held + release) return 0.f;
    // The release starts from wherever the note had got to, so a short note does not jump up first.
    return static_cast<float>(level(held) * (1.0 - (t - held) / release));
}

float LowPass::Process(float x, float cutoffHz, int rate) {
    // Most filters hold their cutoff: the coefficient is worked out again only when it moves.
    if (cutoffHz != cutoff_ || rate != rate_) {
        cutoff_ = cutoffHz;
        rate_ = rate;
        a_ = 1.f - std::exp(static_cast<float>(-kTwoPi) * std::max(cutoffHz, 1.f) / static_cast<float>(rate));
    }
    state += a_ * (x - state);
    return state;
}

double Phasor::Step(double hz, int rate) {
    const double at = phase;
    phase = Fraction(phase + hz / rate);
    return at;
}

float Phasor::Sine(double hz, int rate) { return SineOfPhase(Step(hz, rate)); }

float Phasor::Triangle(double hz, int rate) { return synth::Triangle(1.0, Step(hz, rate)); }

float Phasor::Saw(double hz, int rate) { return static_cast<float>(2.0 * Step(hz, rate) - 1.0); }

float Crackle(uint32_t seed, uint64_t index, double perSecond, int rate) {
    const double chance = perSecond / rate;
    // Noise is uniform in [-1, 1]: map it to [0, 1) for the chance, and draw the click's height apart.
    if (0.5 * (Noise(seed, index) + 1.0) >= chance) return 0.f;
    return Noise(seed ^ 0x5bd1e995u, index);
}

float Partials(double t, double baseHz, std::span<const Partial> partials) {
    if (t < 0.0) return 0.f;
    double sum = 0.0;
    for (const Partial& p : partials) {
        // Past nine time constants a partial is below 1e-4 of its start: not worth an exp and a sine.
        if (t > 9.2 * p.decay) continue;
        sum += p.gain * std::exp(static_cast<float>(-t / std::max(p.decay, 1e-4))) * SineOfPhase(baseHz * p.ratio * t);
    }
    return static_cast<float>(sum);
}

Rotor::Rotor(double hz, int rate) : stepRe_(std::cos(kTwoPi * hz / rate)), stepIm_(std::sin(kTwoPi * hz / rate)) {}

Strike::Strike(double baseHz, std::span<const Partial> partials, int rate) {
    rings_.reserve(partials.size());
    for (const Partial& p : partials) {
        const double w = kTwoPi * baseHz * p.ratio / rate;
        const double shrink = std::exp(-1.0 / (std::max(p.decay, 1e-4) * rate));
        // Starting on the real axis: the imaginary part, the output, rises from 0 like a sine.
        rings_.push_back({p.gain, 0.0, shrink * std::cos(w), shrink * std::sin(w)});
    }
}

float Strike::Step() {
    double sum = 0.0;
    for (Ring& r : rings_) {
        sum += r.im;
        const double re = r.re * r.qre - r.im * r.qim;
        r.im = r.re * r.qim + r.im * r.qre;
        r.re = re;
    }
    return static_cast<float>(sum);
}

}  // namespace synth

namespace {

thread_local bool lengthsOnlyAsked = false;
thread_local const std::atomic<bool>* stopWhen = nullptr;

// True once the making on this thread is given up: a clip under way stops where it is, so that giving up
// waits for no more than a few thousand samples.
bool GivenUp() { return stopWhen && stopWhen->load(std::memory_order_relaxed); }
constexpr size_t kGiveUpCheck = 4096;  // samples made between two looks at GivenUp

// True when the Synthesize functions only measure: asked for, or their making given up.
bool LengthsOnlyNow() { return lengthsOnlyAsked || GivenUp(); }

// The clip to hand out in place of `frames` synthesised mono frames while only lengths are asked for.
AudioClipPtr Measured(std::string name, size_t frames, int rate) {
    return AudioClip::Pending(std::move(name), rate, 1, static_cast<uint32_t>(frames));
}

// What a clip is made in: pages of its own once it is large, so that freeing it leaves nothing behind.
using Samples = std::vector<float, SamplePages<float>>;

void Normalise(Samples& samples, float target) {
    float peak = 0.f;
    for (float& s : samples) {
        if (!std::isfinite(s)) s = 0.f;
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0.f) return;
    // The peak asked for, rounded down to a step of the clip's 16-bit samples: held, the loudest sample is
    // that step, never above the peak asked for.
    const float asked = std::clamp(std::isfinite(target) ? target : synth::kPeak, 0.f, 1.f);
    const float gain = std::floor(asked * 32768.f) * AudioClip::kFromPcm / peak;
    for (float& s : samples) s *= gain;
}

bool RateOk(const std::string& name, int rate) {
    if (rate >= AudioClip::kMinRate && rate <= AudioClip::kMaxRate) return true;
    LogError("synthesised clip ", name, ": sample rate ", rate, " Hz is out of range; using silence");
    return false;
}

}  // namespace

LengthsOnly::LengthsOnly() : was_(lengthsOnlyAsked) { lengthsOnlyAsked = true; }
LengthsOnly::~LengthsOnly() { lengthsOnlyAsked = was_; }

StopWhen::StopWhen(const std::atomic<bool>& stop) : was_(stopWhen) { stopWhen = &stop; }
StopWhen::~StopWhen() { stopWhen = was_; }

AudioClipPtr SynthesizeClip(std::string name, float seconds, const std::function<float(double t)>& fn, int sampleRate,
                            float peak) {
    if (!RateOk(name, sampleRate) || !fn || !(seconds > 0.f)) return AudioClip::Silent(std::move(name));
    const auto length = static_cast<size_t>(std::lround(seconds * sampleRate));
    if (LengthsOnlyNow()) return Measured(std::move(name), length, sampleRate);
    Samples samples(length);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i % kGiveUpCheck == 0 && GivenUp()) return Measured(std::move(name), length, sampleRate);
        samples[i] = fn(static_cast<double>(i) / sampleRate);
    }
    Normalise(samples, peak);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, samples);
}

AudioClipPtr SynthesizeLoop(std::string name, float seconds, float crossfade, const std::function<float(double t)>& fn,
                            int sampleRate, float peak) {
    if (!RateOk(name, sampleRate) || !fn || !(seconds > 0.f)) return AudioClip::Silent(std::move(name));
    const auto length = static_cast<size_t>(std::lround(seconds * sampleRate));
    if (LengthsOnlyNow()) return Measured(std::move(name), length, sampleRate);
    const size_t fade = std::min(length, static_cast<size_t>(std::lround(std::max(0.f, crossfade) * sampleRate)));
    Samples made(length + fade);
    for (size_t i = 0; i < made.size(); ++i) {
        if (i % kGiveUpCheck == 0 && GivenUp()) return Measured(std::move(name), length, sampleRate);
        made[i] = fn(static_cast<double>(i) / sampleRate);
    }
    // Equal-power crossfade: the first sample is the one after the last, so the loop point has no seam.
    for (size_t i = 0; i < fade; ++i) {
        const double w = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade);
        made[i] = static_cast<float>(made[i] * std::sin(w) + made[length + i] * std::cos(w));
    }
    made.resize(length);
    Normalise(made, peak);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, made);
}

AudioClipPtr SynthesizeSequence(std::string name, const synth::Sequence& sequence, std::span<const synth::Note> notes,
                                const synth::Instrument& instrument, int sampleRate, float peak) {
    const synth::Track track{.notes = notes, .instrument = instrument};
    return SynthesizeSong(std::move(name), sequence, std::span(&track, 1), sampleRate, peak);
}

AudioClipPtr SynthesizeSong(std::string name, const synth::Sequence& sequence, std::span<const synth::Track> tracks,
                            int sampleRate, float peak) {
    if (!RateOk(name, sampleRate) || !(sequence.bpm > 0.0) || !(sequence.beats > 0.0))
        return AudioClip::Silent(std::move(name));
    const double secondsPerBeat = 60.0 / sequence.bpm;
    const double body = sequence.beats * secondsPerBeat;
    const double tail = std::max(0.0, sequence.ringSeconds);
    const size_t length = static_cast<size_t>(std::lround((sequence.loop ? body : body + tail) * sampleRate));
    if (length == 0) return AudioClip::Silent(std::move(name));
    if (LengthsOnlyNow()) return Measured(std::move(name), length, sampleRate);
    Samples samples(length);
    // A note is a function of its pitch and hold alone: one played again is the same sound, made once.
    struct Made {
        double midi, beats;
        Samples sound;
    };
    std::vector<Made> made;
    for (const synth::Track& track : tracks) {
        if (!track.instrument && !track.maker) continue;
        const double ring = track.ringSeconds >= 0.0 ? track.ringSeconds : tail;
        made.clear();
        for (const synth::Note& note : track.notes) {
            if (GivenUp()) return Measured(std::move(name), length, sampleRate);
            const double held = std::max(0.0, note.beats) * secondsPerBeat;
            auto it = std::find_if(made.begin(), made.end(),
                                   [&](const Made& m) { return m.midi == note.midi && m.beats == note.beats; });
            if (it == made.end()) {
                const double hz = synth::NoteHz(note.midi);
                Samples sound(static_cast<size_t>(std::lround((held + ring) * sampleRate)));
                if (track.maker)
                    track.maker(sound, hz, held, sampleRate);
                else
                    for (size_t j = 0; j < sound.size(); ++j)
                        sound[j] = track.instrument(static_cast<double>(j) / sampleRate, hz, held);
                made.push_back({note.midi, note.beats, std::move(sound)});
                it = made.end() - 1;
            }
            const float gain = track.gain * note.velocity;
            const auto start = static_cast<size_t>(std::lround(std::max(0.0, note.beat) * secondsPerBeat * sampleRate));
            size_t at = sequence.loop ? start % length : start;
            for (float v : it->sound) {
                // In a loop the tail of a late note sounds at the start, as it would on the next time round.
                if (at >= length) {
                    if (!sequence.loop) break;
                    at = 0;
                }
                samples[at++] += gain * v;
            }
        }
    }
    Normalise(samples, peak);
    return std::make_shared<AudioClip>(std::move(name), sampleRate, 1, samples);
}

}  // namespace engine
