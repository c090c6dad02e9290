#include "game/content/Jingles.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace synth = engine::synth;
using synth::Note;

namespace {

constexpr int kRate = synth::kRate;

// [SECTION] instruments

// The tuned instruments make whole notes from one Rotor: sin(3x) = 3s - 4s^3 and sin(5x) = 16s^5 - 20s^3 + 5s
// give the upper harmonics, sin(2x) = 2sc the octave.

// A soft plucked lead: a sine with a quickly fading octave and a touch of triangle.
void Lead(std::span<float> out, double hz, double held, int rate) {
    const synth::Adsr env{0.004, 0.25, 0.35, 0.25};
    synth::Rotor x(hz, rate);
    const double fade = std::exp(-1.0 / (0.1 * rate));
    double octave = 0.35;
    for (size_t j = 0; j < out.size(); ++j, x.Step(), octave *= fade) {
        const double s = x.sin();
        const double wave = 1.12 * s + octave * 2 * s * x.cos() - 0.0135 * (3 * s - 4 * s * s * s);
        out[j] = env.At(static_cast<double>(j) / rate, held) * static_cast<float>(wave);
    }
}

// A round bass: a triangle with a sine under it.
void Bass(std::span<float> out, double hz, double held, int rate) {
    const synth::Adsr env{0.005, 0.12, 0.6, 0.06};
    synth::Rotor x(hz, rate);
    for (size_t j = 0; j < out.size(); ++j, x.Step()) {
        const double s = x.sin(), s3 = s * s * s;
        const double wave = 1.21 * s - 0.09 * (3 * s - 4 * s3) + 0.032 * (16 * s3 * s * s - 20 * s3 + 5 * s);
        out[j] = env.At(static_cast<double>(j) / rate, held) * static_cast<float>(wave);
    }
}

// Short marimba-like chord stabs: a sine and a quickly fading twelfth.
void Keys(std::span<float> out, double hz, double held, int rate) {
    const synth::Adsr env{0.003, 0.08, 0.3, 0.08};
    synth::Rotor x(hz, rate);
    const double fade = std::exp(-1.0 / (0.05 * rate));
    double twelfth = 0.3;
    for (size_t j = 0; j < out.size(); ++j, x.Step(), twelfth *= fade) {
        const double s = x.sin();
        out[j] =
            env.At(static_cast<double>(j) / rate, held) * static_cast<float>(s + twelfth * (3 * s - 4 * s * s * s));
    }
}

// Drums ignore the pitch: the note number picks the drum.
float Drum(double t, double hz, double /*held*/) {
    const auto index = static_cast<uint64_t>(t * kRate + 0.5);
    if (hz < 100) {  // kick: a sine falling from 135 to 45 Hz
        const double phase = 45 * t + 90 * 0.025 * (1 - std::exp(static_cast<float>(-t / 0.025)));
        return synth::SineOfPhase(phase) * synth::Pluck(t, 0.001, 0.12);
    }
    if (hz < 400) {  // clap: a noise burst with a little body
        return (0.7f * synth::Noise(211, index) + 0.5f * synth::Sine(190, t)) * synth::Pluck(t, 0.001, 0.045);
    }
    // hat: the difference of successive noise samples keeps only the highs
    return 0.5f * (synth::Noise(223, index) - synth::Noise(223, index + 1)) * synth::Pluck(t, 0.0005, 0.02);
}

// A bell: a few inharmonic partials, long ring; a 2 ms strike, and after the hold a fade to silence over
// whatever time the note has left.
void Bell(std::span<float> out, double hz, double held, int rate) {
    const synth::Partial partials[] = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {3.01, 0.15, 0.12}, {4.2, 0.1, 0.08}};
    synth::Strike bell(hz, partials, rate);
    const double fade = std::max(1e-3, static_cast<double>(out.size()) / rate - held);
    for (size_t j = 0; j < out.size(); ++j) {
        const double t = static_cast<double>(j) / rate;
        const double release = t < held ? 1.0 : std::max(0.0, 1.0 - (t - held) / fade);
        out[j] = bell.Step() * static_cast<float>(std::min(1.0, t / 0.002) * release);
    }
}

// Brass for the fanfare: seven harmonics that brighten with the note's swell. The harmonics come from the
// fundamental's sine and cosine by the recurrence sin(k x) = 2 cos(x) sin((k-1) x) - sin((k-2) x).
void Brass(std::span<float> out, double hz, double held, int rate) {
    const synth::Adsr env{0.03, 0.15, 0.75, 0.12};
    synth::Rotor x(hz, rate);
    for (size_t j = 0; j < out.size(); ++j, x.Step()) {
        const float level = env.At(static_cast<double>(j) / rate, held);
        const double brightness = 0.35 + 0.4 * level;
        const double twoCos = 2 * x.cos();
        double previous = 0.0, current = x.sin(), sum = 0.0, weight = 1.0;
        for (int k = 1; k <= 7; ++k, weight *= brightness) {
            sum += weight * current / k;
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        out[j] = level * static_cast<float>(sum);
    }
}

// [SECTION] the music

// C major pentatonic over C, Am, F, G, twice; MIDI numbers (60 is middle C).
constexpr double kRoots[4] = {48, 45, 41, 43};
const int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
const Note kMelody[] = {
    // bar 1, C
    {0, 1, 76},
    {1, 0.5, 79},
    {1.5, 0.5, 81},
    {2, 1, 79},
    {3, 0.5, 76},
    {3.5, 0.5, 74},
    // bar 2, Am
    {4, 1, 72},
    {5, 0.5, 76},
    {5.5, 0.5, 74},
    {6, 1.5, 72},
    {7.5, 0.5, 69},
    // bar 3, F
    {8, 0.5, 72},
    {8.5, 0.5, 74},
    {9, 1, 76},
    {10, 0.5, 79},
    {10.5, 0.5, 81},
    {11, 1, 84},
    // bar 4, G
    {12, 0.5, 81},
    {12.5, 0.5, 79},
    {13, 1, 76},
    {14, 1.5, 74},
    // bar 5, C
    {16, 1, 76},
    {17, 0.5, 79},
    {17.5, 0.5, 81},
    {18, 1, 84},
    {19, 0.5, 81},
    {19.5, 0.5, 79},
    // bar 6, Am
    {20, 1, 81},
    {21, 0.5, 79},
    {21.5, 0.5, 76},
    {22, 1.5, 72},
    {23.5, 0.5, 74},
    // bar 7, F
    {24, 0.5, 76},
    {24.5, 0.5, 79},
    {25, 1, 81},
    {26, 0.5, 84},
    {26.5, 0.5, 81},
    {27, 1, 79},
    // bar 8, G, leading back to the top (its last note rings over the loop point)
    {28, 0.5, 76},
    {28.5, 0.5, 74},
    {29, 1, 74},
    {30, 0.5, 67},
    {30.5, 0.5, 69},
    {31, 1, 74},
};

struct MusicNotes {
    std::vector<Note> bass, keys, drums;
};

MusicNotes Accompaniment() {
    MusicNotes m;
    for (int bar = 0; bar < 8; ++bar) {
        const double at = 4.0 * bar;
        const double r = kRoots[bar % 4];
        // A bouncing bass: root, octave, root, fifth, octave, fifth.
        const Note bass[] = {{at, 0.75, r},         {at + 1, 0.4, r + 12}, {at + 1.5, 0.4, r, 0.8f},
                             {at + 2, 0.75, r + 7}, {at + 3, 0.4, r + 12}, {at + 3.5, 0.4, r + 7, 0.8f}};
        m.bass.insert(m.bass.end(), std::begin(bass), std::end(bass));
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int n : kChords[bar % 4]) m.keys.push_back({at + off, 0.25, static_cast<double>(n), 0.6f});
        // Kick on 1 and 3 (and a push before 3 every other bar), clap on 2 and 4, hats on every eighth.
        for (double beat : {0.0, 2.0}) m.drums.push_back({at + beat, 0.25, 36});
        if (bar % 2 == 1) m.drums.push_back({at + 1.75, 0.25, 36, 0.6f});
        for (double beat : {1.0, 3.0}) m.drums.push_back({at + beat, 0.25, 50});
        for (int e = 0; e < 8; ++e) m.drums.push_back({at + 0.5 * e, 0.1, 100, e % 2 ? 1.f : 0.6f});
    }
    return m;
}

}  // namespace

Jingles::Clip Jingles::Music() {
    const MusicNotes m = Accompaniment();
    const synth::Track tracks[] = {
        {.notes = kMelody, .gain = 0.5f, .ringSeconds = 0.3, .maker = Lead},
        {.notes = m.bass, .gain = 0.55f, .ringSeconds = 0.08, .maker = Bass},
        {.notes = m.keys, .gain = 0.22f, .ringSeconds = 0.1, .maker = Keys},
        {.notes = m.drums, .instrument = Drum, .gain = 0.45f, .ringSeconds = 0.3},
    };
    return engine::SynthesizeSong("music", {.bpm = 120, .beats = 32, .ringSeconds = 0.3, .loop = true}, tracks, kRate,
                                  0.8f);
}

Jingles::Clip Jingles::Victory() {
    // G C E, then G held over a C major chord.
    const Note melody[] = {{0, 0.5, 67}, {0.5, 0.5, 72}, {1, 0.5, 76}, {1.5, 2.5, 79}};
    const Note chord[] = {{1.5, 2.5, 60}, {1.5, 2.5, 64}, {1.5, 2.5, 67}};
    const synth::Track tracks[] = {{.notes = melody, .gain = 1.f, .ringSeconds = 0.3, .maker = Brass},
                                   {.notes = chord, .gain = 0.35f, .ringSeconds = 0.3, .maker = Brass}};
    return engine::SynthesizeSong("victory", {.bpm = 150, .beats = 4, .ringSeconds = 0.3}, tracks, kRate, 0.7f);
}

Jingles::Clip Jingles::Upgrade() {
    // C E G C E rising in sixteenths, the last one ringing over a soft C chord.
    const Note run[] = {{0, 0.25, 84}, {0.25, 0.25, 88}, {0.5, 0.25, 91}, {0.75, 0.25, 96}, {1, 1.5, 100}};
    const Note pad[] = {{1, 1.5, 72}, {1, 1.5, 76}, {1, 1.5, 79}};
    const synth::Track tracks[] = {{.notes = run, .gain = 1.f, .ringSeconds = 0.6, .maker = Bell},
                                   {.notes = pad, .gain = 0.4f, .ringSeconds = 0.1, .maker = Keys}};
    return engine::SynthesizeSong("upgrade", {.bpm = 140, .beats = 2.5, .ringSeconds = 0.6}, tracks, kRate, 0.7f);
}

Jingles::Clip Jingles::Luck(int part) {
    // The wheel slows down: eighth notes, then quarters, then a last few bells and a chord.
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    std::vector<Note> notes;
    if (part <= 0) {
        for (int i = 0; i < 8; ++i) notes.push_back({0.5 * i, 0.5, scale[i % 6], 0.8f});
    } else if (part == 1) {
        for (int i = 0; i < 4; ++i) notes.push_back({1.0 * i, 1, scale[3 + i], 0.85f});
    } else {
        for (int i = 0; i < 3; ++i) notes.push_back({1.0 * i, 1, scale[6 + 2 * i]});
        for (double n : {84.0, 88.0, 91.0}) notes.push_back({3, 1, n, 0.5f});
    }
    const std::string name = "luck" + std::to_string(std::clamp(part, 0, 2) + 1);
    // The parts follow one another without a gap: only the last rings out fully.
    const double ring = part >= 2 ? 0.6 : 0.3;
    const synth::Track bells{.notes = notes, .gain = 1.f, .ringSeconds = ring, .maker = Bell};
    return engine::SynthesizeSong(name, {.bpm = 120, .beats = 4, .ringSeconds = ring}, std::span(&bells, 1), kRate,
                                  0.5f);
}

Jingles::Clip Jingles::DefeatSting() {
    // G, F sharp, then E flat held and sinking: the brass alone, short and dry.
    const Note melody[] = {{0, 0.5, 67}, {0.5, 0.5, 66}, {1, 1.5, 63}};
    const Note under[] = {{1, 1.5, 55}};
    const synth::Track tracks[] = {{.notes = melody, .gain = 1.f, .ringSeconds = 0.15, .maker = Brass},
                                   {.notes = under, .gain = 0.4f, .ringSeconds = 0.15, .maker = Brass}};
    return engine::SynthesizeSong("defeatSting", {.bpm = 180, .beats = 2.5, .ringSeconds = 0.15}, tracks, kRate, 0.6f);
}

Jingles::Clip Jingles::SquadDown() {
    const Note bells[] = {{0, 0.5, 84}, {0.5, 0.5, 88}, {1, 1.5, 91}};
    const synth::Track track{.notes = bells, .gain = 1.f, .ringSeconds = 0.3, .maker = Bell};
    return engine::SynthesizeSong("squadDown", {.bpm = 200, .beats = 2.5, .ringSeconds = 0.3}, std::span(&track, 1),
                                  kRate, 0.45f);
}
