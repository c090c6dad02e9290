#pragma once
// Sounds made in code, so that the game needs no sound files: waveforms, deterministic noise, envelopes,
// one-pole filters, a phase-keeping oscillator for sweeps, decaying inharmonic partials (metal), and a note
// sequencer for jingles and music loops of several tracks.
//
//   // a metallic clang: inharmonic partials, each ringing out at its own rate
//   const synth::Partial bell[] = {{1.0, 1.0, 0.30}, {2.76, 0.6, 0.12}, {5.40, 0.4, 0.06}};
//   auto clang = SynthesizeClip("clang", 0.4f, [&](double t) { return synth::Partials(t, 620, bell); });
//
//   // a whoosh: noise through a low-pass whose cutoff rises and falls (the function may keep state:
//   // it is called once per sample, in order)
//   synth::LowPass lp;
//   auto whoosh = SynthesizeClip("whoosh", 0.3f, [&, n = uint64_t{0}](double t) mutable {
//       float cutoff = 300 + 3000 * synth::Pluck(t, 0.12, 0.08);
//       return lp.Process(synth::Noise(7, n++), cutoff) * synth::Pluck(t, 0.1, 0.1);
//   });
//
//   // a song: tracks of notes, each with its own instrument and level, mixed into one clip
//   const synth::Track tracks[] = {{bass, pluck, 0.6f}, {lead, bell, 1.f}};
//   auto song = SynthesizeSong("song", {.bpm = 120, .beats = 16, .loop = true}, tracks);
//
// Every clip is normalised to a peak below full scale (synth::kPeak, or a lower peak asked for), so that
// several can sound at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace synth {

/// The rate synthesised clips are made at: the mixer's output rate, so they play without resampling.
constexpr int kRate = 48000;
/// The peak clips are normalised to (about -2 dB), leaving headroom for the mix.
constexpr float kPeak = 0.8f;

/// The sine of a phase given in cycles (1 is a whole turn), in [-1, 1]; fast, and exact to 4e-6.
float SineOfPhase(double cycles);
/// A sine of `hz` at `t` seconds, in [-1, 1].
float Sine(double hz, double t);
/// A triangle of `hz` at `t` seconds, in [-1, 1], starting at 0 and rising.
float Triangle(double hz, double t);
/// A square of `hz` at `t` seconds: +1 for the first half of each period, -1 for the second.
float Square(double hz, double t);
/// A sawtooth of `hz`, rising from -1 to 1 over each period.
float Saw(double hz, double t);
/// The frequency of a MIDI note number: 69 is A4 = 440 Hz, 60 is middle C; fractions bend the pitch.
double NoteHz(double midi);
/// White noise in [-1, 1]: the same value for the same seed and sample index, on every machine.
float Noise(uint32_t seed, uint64_t index);
/// An envelope in [0, 1]: a linear rise over `attack` seconds, then an exponential decay with time
/// constant `decay` seconds (0 before t = 0).
float Pluck(double t, double attack, double decay);

/// Attack, decay, sustain, release in seconds (sustain is a level in [0, 1]).
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    /// The level at `t` seconds into a note held for `held` seconds (then released).
    float At(double t, double held) const;
};

/// A one-pole low-pass filter. Keep one per sound being made; call Process once per sample.
struct LowPass {
    float state = 0.f;
    /// Filters `x` with the given cutoff; returns the filtered sample.
    float Process(float x, float cutoffHz, int rate = kRate);

private:
    float cutoff_ = -1.f;
    int rate_ = 0;
    float a_ = 0.f;
};

/// A one-pole high-pass filter (what a low-pass leaves out). One per sound; Process once per sample.
struct HighPass {
    LowPass low;
    float Process(float x, float cutoffHz, int rate = kRate) { return x - low.Process(x, cutoffHz, rate); }
};

/// An oscillator that keeps its phase, so that its pitch may change from sample to sample without jumps
/// (sweeps, vibrato). Call one of the wave functions once per sample.
struct Phasor {
    double phase = 0.0;  ///< [0, 1)
    /// Moves on by one sample at `hz`; returns the phase the sample is taken at.
    double Step(double hz, int rate = kRate);
    float Sine(double hz, int rate = kRate);
    float Triangle(double hz, int rate = kRate);
    float Saw(double hz, int rate = kRate);
};

/// Sparse clicks of random height and sign: about `perSecond` of them a second, each one sample long, the
/// same for the same seed and index (crackle of fire, fireworks, gravel). 0 between clicks.
float Crackle(uint32_t seed, uint64_t index, double perSecond, int rate = kRate);

/// One partial of a struck sound: frequency as a ratio of the base, starting gain, decay time constant (s).
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
    double decay = 0.2;
};
/// The sum of decaying sine partials over `baseHz` at `t` seconds (struck metal, bells, plucks).
/// Not normalised: SynthesizeClip does that.
float Partials(double t, double baseHz, std::span<const Partial> partials);

/// The same sound as Partials, made sample by sample by recurrence: a few multiplications a sample instead
/// of an exp and a sine per partial. Call Step once per sample, in order from the strike.
class Strike {
public:
    Strike(double baseHz, std::span<const Partial> partials, int rate = kRate);
    float Step();

private:
    struct Ring {
        double re, im;    // the partial now, as a point turning and shrinking in the plane
        double qre, qim;  // its turn and shrink per sample
    };
    std::vector<Ring> rings_;
};

/// A sine and a cosine of one pitch made by turning a point round a circle: a few multiplications a sample
/// instead of a sine. Read sin() and cos(), then Step() once per sample. Starts at phase 0.
class Rotor {
public:
    explicit Rotor(double hz, int rate = kRate);
    double sin() const { return im_; }
    double cos() const { return re_; }
    void Step() {
        const double re = re_ * stepRe_ - im_ * stepIm_;
        im_ = re_ * stepIm_ + im_ * stepRe_;
        re_ = re;
    }

private:
    double re_ = 1.0, im_ = 0.0;
    double stepRe_, stepIm_;
};

/// One note of a sequence: when it starts and how long it is held, in beats; its pitch as a MIDI number.
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    double midi = 69.0;
    float velocity = 1.f;
};
/// Plays one note: the sample at `t` seconds after the note's start, for a note of `hz` held `held` seconds.
/// It must depend on nothing else: a note that comes again (same pitch, same length) is made only once.
using Instrument = std::function<float(double t, double hz, double held)>;

struct Sequence {
    double bpm = 120.0;
    double beats = 4.0;        ///< the clip's length in beats (before the ring-out)
    double ringSeconds = 0.5;  ///< how long a note sounds after its release (and a jingle's tail)
    bool loop = false;         ///< true: the clip is exactly `beats` long and ringing notes wrap to its start
};

/// Makes a whole note at once: fills `out` (zeroed, as long as the note sounds) for a note of `hz` held
/// `held` seconds, at `rate`. For instruments that keep state from sample to sample (Strike, filters).
using NoteMaker = std::function<void(std::span<float> out, double hz, double held, int rate)>;

/// One part of a song: its notes, the instrument that plays them (or the maker of its notes) and its level
/// in the mix. A track whose `ringSeconds` is negative rings as long as the sequence says; drums want less.
struct Track {
    std::span<const Note> notes{};
    Instrument instrument{};
    float gain = 1.f;
    double ringSeconds = -1.0;
    NoteMaker maker{};  ///< used instead of `instrument` when set
};

}  // namespace synth

/// While one lives on a thread, the Synthesize functions below called on that thread make nothing: they
/// hand out pending clips (AudioClip::Pending) of the lengths they would make, at no cost. A set of clips
/// measured so is completed later from the same calls made for real.
class LengthsOnly {
public:
    LengthsOnly();
    ~LengthsOnly();
    LengthsOnly(const LengthsOnly&) = delete;
    LengthsOnly& operator=(const LengthsOnly&) = delete;

private:
    bool was_;
};

/// While one lives on a thread, the Synthesize functions called there give up once `stop` is set: from then
/// on they hand out pending clips, as under LengthsOnly, at no cost (a worker whose sounds nobody will hear).
class StopWhen {
public:
    explicit StopWhen(const std::atomic<bool>& stop);
    ~StopWhen();
    StopWhen(const StopWhen&) = delete;
    StopWhen& operator=(const StopWhen&) = delete;

private:
    const std::atomic<bool>* was_;
};

/// A mono clip of `seconds` made from fn(t), t the time of each sample in seconds. fn is called once per
/// sample in order, so it may keep state (filters, noise counters). Normalised to `peak` (0..1].
AudioClipPtr SynthesizeClip(std::string name, float seconds, const std::function<float(double t)>& fn,
                            int sampleRate = synth::kRate, float peak = synth::kPeak);
/// A mono clip of the notes played by `instrument`: a jingle (ringing out after the last beat), or, with
/// sequence.loop, a music loop that is seamless at its loop point. Normalised to `peak`.
AudioClipPtr SynthesizeSequence(std::string name, const synth::Sequence& sequence, std::span<const synth::Note> notes,
                                const synth::Instrument& instrument, int sampleRate = synth::kRate,
                                float peak = synth::kPeak);
/// A mono clip of `seconds` that loops without a seam (a fire's roar, wind): fn is made `crossfade` seconds
/// longer and that overhang is faded into the start, so that the end runs on into the beginning.
AudioClipPtr SynthesizeLoop(std::string name, float seconds, float crossfade, const std::function<float(double t)>& fn,
                            int sampleRate = synth::kRate, float peak = synth::kPeak);
/// The same as SynthesizeSequence for several tracks mixed at their gains, normalised as a whole.
AudioClipPtr SynthesizeSong(std::string name, const synth::Sequence& sequence, std::span<const synth::Track> tracks,
                            int sampleRate = synth::kRate, float peak = synth::kPeak);

}  // namespace engine
