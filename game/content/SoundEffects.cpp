#include "game/content/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/audio/Synth.h"

namespace synth = engine::synth;

namespace {

using Clip = SoundEffects::Clip;
// Index and the renderer must use the same rate: Index turns a time back into its sample number,
// and with another rate noise samples would be repeated or skipped.
constexpr int kRate = synth::kRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// [SECTION] levels: each clip's peak in the mix (the limiter sits at 0.9; the music plays at a third)
constexpr float kClickLevel = 0.45f;
constexpr float kClangLevel = 0.7f;
constexpr float kWhooshLevel = 0.32f;  // arrows leave in volleys: several at once
constexpr float kThudLevel = 0.85f;
constexpr float kSquishLevel = 0.6f;
constexpr float kFireLevel = 0.45f;
constexpr float kBoomLevel = 0.75f;
constexpr float kRunLevel = 0.95f;  // it plays on the music source, which is quieter
// Feedback sits under the game's own sounds: it answers a moment, it never covers one.
constexpr float kKnockLevel = 0.75f;
constexpr float kFallLevel = 0.5f;
constexpr float kFlightLevel = 0.4f;
constexpr float kSpinLevel = 0.2f;  // under everything for as long as the shield flies
constexpr float kStepsLevel = 0.35f;
// The warrior's run to the next platform: a step every kRunStep seconds from kRunFirstStep on, which the run
// sound and the steps that feedback lays over it share.
constexpr double kRunStep = 0.19, kRunFirstStep = 0.02;
constexpr float kPanelLevel = 0.35f;
constexpr float kTickLevel = 0.3f;  // soft: one every second for ten seconds

// [SECTION] helpers

// The sample index of time t: noise drawn by index is the same whatever else the sound does.
uint64_t Index(double t) { return static_cast<uint64_t>(t * kRate + 0.5); }  // t >= 0

// The last tenth of a clip (at most 60 ms) fades out, so that nothing that still rings stops with a click.
float Tail(double t, double length) {
    // A clip of 0.3 s fades over its last 30 ms, one of 1.3 s over 60 ms. Without the tenth, a
    // 0.06 s click would be fading from its very first sample.
    const double fade = std::min(0.06, 0.1 * length);
    const double left = length - t;
    return left >= fade ? 1.f : left <= 0.0 ? 0.f : static_cast<float>(left / fade);
}

// The wrapper refers to `fn` by reference, which holds only while Make runs, so the clip must be
// rendered before it returns.
template <class Fn>
Clip Make(const char* name, float seconds, float level, Fn fn) {
    return engine::SynthesizeClip(
        name, seconds, [&fn, seconds](double t) { return fn(t) * Tail(t, seconds); }, kRate, level);
}

// A sine whose pitch falls from start + end to end with time constant tau: the phase in closed form.
float Drop(double t, double end, double start, double tau) {
    // The integral of end + start * exp(-t / tau), in cycles. `start` is the amount above `end`,
    // not the first pitch: Drop(t, 900, 700, 0.01) begins at 1600 Hz and is near 1157 Hz after 10
    // ms. Multiplying the falling pitch by t instead would give wrong frequencies.
    return synth::SineOfPhase(end * t + start * tau * (1.0 - std::exp(static_cast<float>(-t / tau))));
}

// Noise through a band between two one-pole filters.
struct Band {
    // Both filters remember their past, so each noise source needs a Band of its own. `lowCut` is
    // the band's lower edge and goes to the high-pass, `highCut` the upper edge and goes to the
    // low-pass.
    synth::LowPass low;
    synth::HighPass high;
    float Process(float x, float lowCut, float highCut) { return high.Process(low.Process(x, highCut), lowCut); }
};

// [SECTION] the shield's clangs
struct Clang {
    // `timbre` indexes kTimbres unchecked and must stay within 0..3. A shimmer of 0 silences the
    // twin.
    double base;    // Hz
    int timbre;     // row of kTimbres
    double ring;    // seconds the lowest partial rings (time constant)
    float shimmer;  // a detuned twin of the lowest partial, beating against it
};
const Clang kClangs[8] = {
    {560, 0, 0.18, 0.f},  {640, 1, 0.14, 0.3f}, {720, 2, 0.20, 0.25f}, {800, 3, 0.13, 0.f},
    {890, 0, 0.16, 0.2f}, {990, 1, 0.12, 0.3f}, {1100, 2, 0.17, 0.f},  {1220, 3, 0.11, 0.15f},
};
// Partial ratios and gains of four kinds of metal: an anvil, a plate, a bell, a bar.
struct Timbre {
    // Ratios multiply a clang's base: the first row on 560 Hz puts its second partial at about
    // 1299 Hz.
    double ratio[5];
    double gain[5];
};
const Timbre kTimbres[4] = {
    {{1.0, 2.32, 4.25, 6.63, 9.1}, {1.0, 0.55, 0.35, 0.2, 0.1}},
    {{1.0, 1.47, 2.09, 2.56, 3.14}, {1.0, 0.5, 0.4, 0.3, 0.2}},
    {{1.0, 2.0, 2.4, 3.0, 4.5}, {1.0, 0.3, 0.45, 0.25, 0.15}},
    {{1.0, 2.756, 5.404, 8.933, 13.34}, {1.0, 0.6, 0.3, 0.15, 0.08}},
};

}  // namespace

// [SECTION] interface clicks

Clip SoundEffects::Tap() {
    return Make("tap", 0.06f, kClickLevel, [](double t) {
        return Drop(t, 900, 700, 0.01) * synth::Pluck(t, 0.0008, 0.012) +
               0.25f * synth::Sine(3000, t) * synth::Pluck(t, 0.0005, 0.004);
    });
}

Clip SoundEffects::Pick() {
    return Make("pick", 0.13f, kClickLevel, [](double t) {
        auto blip = [](double u, double hz) {
            return (synth::Sine(hz, u) + 0.3f * synth::Triangle(2 * hz, u)) * synth::Pluck(u, 0.001, 0.02);
        };
        // The second, higher blip starts 45 ms after the first. Until then its time is negative,
        // and the code relies on Pluck being silent there.
        return blip(t, 880) + 0.9f * blip(t - 0.045, 1320);
    });
}

Clip SoundEffects::Tab() {
    // The filter is captured by value in a mutable function, which lets it change from sample to
    // sample.
    synth::LowPass lp;
    return Make("tab", 0.05f, kClickLevel * 0.85f, [lp](double t) mutable {
        return synth::Sine(680, t) * synth::Pluck(t, 0.001, 0.01) +
               0.4f * lp.Process(synth::Noise(31, Index(t)), 2500) * synth::Pluck(t, 0.0005, 0.006);
    });
}

Clip SoundEffects::Ticking() {
    synth::HighPass hp;
    return Make("ticking", 0.08f, kClickLevel, [hp](double t) mutable {
        return hp.Process(synth::Noise(37, Index(t)), 3000) * synth::Pluck(t, 0.0003, 0.004) +
               0.6f * synth::Sine(2500, t) * synth::Pluck(t, 0.0005, 0.015);
    });
}

// [SECTION] hits

Clip SoundEffects::ArrowHitShield(int variation) {
    // Wraps into 0..7 even for negatives: -1 gives 7. Name, noise seed, hiss and click use the
    // unwrapped number, so variation 8 rings like 0 but has its own noise and is called
    // "arrowHitShield9".
    const Clang& c = kClangs[((variation % 8) + 8) % 8];
    const Timbre& timbre = kTimbres[c.timbre];
    // Higher partials die sooner, as in struck metal.
    synth::Partial partials[6];
    // With a ring of 0.18 s the second partial lasts 0.095 s and the fifth 0.039 s.
    for (int k = 0; k < 5; ++k) partials[k] = {timbre.ratio[k], timbre.gain[k], c.ring / (1.0 + 0.9 * k)};
    // The twin lies 0.6 % above the lowest partial: on 640 Hz that is 643.8 Hz, a beat of nearly
    // four per second.
    partials[5] = {1.006, c.shimmer, c.ring * 0.8};
    synth::Strike metal(c.base, partials);
    synth::HighPass hp;
    const float hiss = 2000.f + 300.f * static_cast<float>(variation);
    const double click = 0.003 + 0.0005 * variation;
    const std::string name = "arrowHitShield" + std::to_string(variation + 1);
    return Make(name.c_str(), 0.6f, kClangLevel, [=](double t) mutable {
        // Step takes no time: it advances by one sample per call, so it must be called exactly
        // once for each.
        return metal.Step() +
               0.6f * hp.Process(synth::Noise(100 + variation, Index(t)), hiss) * synth::Pluck(t, 0.0003, click);
    });
}

// Three layers: a thump falling from 145 to 55 Hz, dull noise below about 500 Hz, and a 10 ms
// knock at 240 Hz for the onset.
Clip SoundEffects::ArrowHitMan() {
    synth::LowPass lp;
    return Make("arrowHitMan", 0.35f, kThudLevel, [lp](double t) mutable {
        return Drop(t, 55, 90, 0.03) * synth::Pluck(t, 0.002, 0.09) +
               0.6f * lp.Process(synth::Noise(41, Index(t)), 500) * synth::Pluck(t, 0.001, 0.035) +
               0.3f * synth::Sine(240, t) * synth::Pluck(t, 0.0005, 0.01);
    });
}

// The 70 Hz tone decays slowest and carries the body, while the pitch drop from 330 to 110 Hz and
// the 8 ms of bright noise mark the impact.
Clip SoundEffects::HitEnemy() {
    synth::HighPass hp;
    return Make("hitEnemy", 0.4f, kThudLevel, [hp](double t) mutable {
        return Drop(t, 110, 220, 0.05) * synth::Pluck(t, 0.001, 0.06) +
               0.7f * synth::Sine(70, t) * synth::Pluck(t, 0.002, 0.12) +
               0.5f * hp.Process(synth::Noise(43, Index(t)), 3000) * synth::Pluck(t, 0.0003, 0.008);
    });
}

Clip SoundEffects::TomatoSfx() {
    synth::LowPass lp;
    synth::Phasor blob;
    return Make("tomatoSfx", 0.3f, kSquishLevel, [lp, blob](double t) mutable {
        // The cutoff swings between 300 and 1500 Hz, 23 times a second, which makes the noise
        // gurgle.
        const float cutoff = static_cast<float>(900 + 600 * std::sin(kTwoPi * 23 * t));
        // The blob's pitch slides from 200 to 90 Hz over the clip. A Phasor sums the phase, so it
        // takes the momentary frequency, where Sine would need a fixed one.
        return lp.Process(synth::Noise(47, Index(t)), cutoff) * synth::Pluck(t, 0.004, 0.05) +
               0.8f * blob.Sine(200 - 110 * t / 0.3) * synth::Pluck(t, 0.003, 0.045);
    });
}

// A larger, slower relative of TomatoSfx: a low drop for weight, a 5 ms crack for the rind, then
// noise wobbling between 300 and 1100 Hz that swells in later.
Clip SoundEffects::WatermelonSfx() {
    synth::LowPass lp;
    synth::HighPass hp;
    return Make("watermelonSfx", 0.45f, kSquishLevel * 1.15f, [lp, hp](double t) mutable {
        const float cutoff = static_cast<float>(700 + 400 * std::sin(kTwoPi * 17 * t));
        return Drop(t, 55, 65, 0.1) * synth::Pluck(t, 0.002, 0.08) +
               0.5f * hp.Process(synth::Noise(53, Index(t)), 2500) * synth::Pluck(t, 0.0003, 0.005) +
               0.8f * lp.Process(synth::Noise(59, Index(t)), cutoff) * synth::Pluck(t, 0.01, 0.09);
    });
}

// [SECTION] flights

Clip SoundEffects::ArrowShootFlyFast(int variation) {
    // Higher variations are longer, brighter and higher: 0 lasts 0.32 s and opens to 3100 Hz, 1
    // lasts 0.37 s and opens to 4300 Hz.
    const float length = 0.32f + 0.05f * static_cast<float>(variation);
    const double top = 2500.0 + 1200.0 * variation;
    const double whistle = 700.0 + 250.0 * variation;
    Band band;
    synth::Phasor tone;
    const std::string name = "arrowShootFlyFast" + std::to_string(variation + 1);
    return Make(name.c_str(), length, kWhooshLevel, [=](double t) mutable {
        const double u = t / length;
        // The power of 1.5 holds the opening back: for variation 0 the cutoff is only about 1484
        // Hz halfway, then rises to 3100. The band's lower edge follows at 35 % of it.
        const float cutoff = static_cast<float>(600 + top * std::pow(u, 1.5));
        const float env = synth::Pluck(t, 0.08, 0.09);
        return (band.Process(synth::Noise(61 + variation, Index(t)), cutoff * 0.35f, cutoff) +
                0.06f * tone.Sine(whistle + 900 * u)) *
               env;
    });
}

Clip SoundEffects::ArrowShootUp(int variation) {
    const double string = 98.0 * (1.0 + 0.25 * variation);
    synth::Partial harmonics[6];
    // A plucked string: whole multiples of the base, each weaker and shorter than the one before.
    // The sixth has a sixth of the gain and rings 0.037 s instead of 0.09.
    for (int k = 0; k < 6; ++k) harmonics[k] = {k + 1.0, 1.0 / (k + 1), 0.09 / std::sqrt(k + 1.0)};
    synth::Strike twang(string, harmonics);
    Band band;
    const std::string name = "arrowShootUp" + std::to_string(variation + 1);
    return Make(name.c_str(), 0.6f, kWhooshLevel, [=](double t) mutable {
        // The air starts 50 ms after the string. Clamping at 0 keeps the cutoff at 400 Hz until
        // then, while the filter already runs; at 0.3 s it has reached 1950 Hz.
        const double u = std::max(0.0, (t - 0.05) / 0.5);
        const float cutoff = static_cast<float>(400 + 3100 * u);
        return 0.8f * twang.Step() + band.Process(synth::Noise(67 + variation, Index(t)), cutoff * 0.3f, cutoff) *
                                         synth::Pluck(t - 0.05, 0.12, 0.12);
    });
}

Clip SoundEffects::SlowArrow() {
    Band band;
    return Make("slowArrow", 0.7f, kWhooshLevel * 0.9f, [band](double t) mutable {
        // Rises from 0 to 1 at 0.35 s and back. The 0.7 must match the clip's length: beyond it
        // the sine turns negative, and its power of 1.5 would not be a number.
        const double arc = std::sin(std::numbers::pi * t / 0.7);
        const float cutoff = static_cast<float>(250 + 900 * arc);
        const float wobble = static_cast<float>(1.0 + 0.2 * std::sin(kTwoPi * 9 * t));
        return band.Process(synth::Noise(71, Index(t)), 120.f, cutoff) * static_cast<float>(std::pow(arc, 1.5)) *
               wobble;
    });
}

// Whoosh, roar and crackle are three separate sources with a filter each. The variation raises the
// rate of the pops and moves the seeds, so that the clips don't share their noise.
Clip SoundEffects::FireFast(int variation) {
    Band whoosh;
    synth::LowPass roar;
    Band crackleBand;
    const double pops = 350.0 + 150.0 * variation;
    const std::string name = "fireFast" + std::to_string(variation + 1);
    return Make(name.c_str(), 0.55f, kFireLevel, [=](double t) mutable {
        const float cutoff = static_cast<float>(400 + 1400 * t / 0.55);
        return 0.6f * whoosh.Process(synth::Noise(73 + variation, Index(t)), cutoff * 0.3f, cutoff) *
                   synth::Pluck(t, 0.07, 0.12) +
               0.7f * roar.Process(synth::Noise(79 + variation, Index(t)), 700) * synth::Pluck(t, 0.03, 0.25) +
               1.2f * crackleBand.Process(synth::Crackle(83 + variation, Index(t), pops), 1500, 4500) *
                   synth::Pluck(t, 0.01, 0.3);
    });
}

Clip SoundEffects::Burning() {
    synth::LowPass roar;
    synth::LowPass popLow;
    synth::HighPass popHigh;
    // Skips Make on purpose: its closing fade would leave a dip at every repeat.
    return engine::SynthesizeLoop(
        "burning", 1.5f, 0.25f,
        [=](double t) mutable {
            // The roar's cutoff drifts between 350 and 650 Hz.
            const float flicker = static_cast<float>(500 + 150 * std::sin(kTwoPi * 0.7 * t));
            const float pop = popHigh.Process(popLow.Process(synth::Crackle(89, Index(t), 250), 3000), 800);
            return 0.5f * roar.Process(synth::Noise(97, Index(t)), flicker) + 2.5f * pop;
        },
        kRate, kFireLevel * 0.8f);
}

Clip SoundEffects::FlyAway() {
    Band band;
    synth::Phasor tone;
    return Make("flyAway", 1.3f, kWhooshLevel * 1.2f, [band, tone](double t) mutable {
        // An even climb in pitch, by ratio and not by difference: 300 Hz at the start, about 1225
        // at half a second, 5000 at one second, held from there on.
        const float cutoff = static_cast<float>(300 * std::pow(5000.0 / 300.0, std::min(1.0, t / 1.0)));
        const float env = synth::Pluck(t, 0.45, 0.35);
        return (band.Process(synth::Noise(101, Index(t)), cutoff * 0.3f, cutoff) +
                0.08f * tone.Sine(220 + 700 * t / 1.3)) *
               env;
    });
}

// [SECTION] the run and the celebration

Clip SoundEffects::Run() {
    constexpr double kStep = kRunStep, kFirst = kRunFirstStep, kLength = 2.7;
    synth::LowPass gravel;
    return Make("run", static_cast<float>(kLength), kRunLevel, [gravel](double t) mutable {
        const double since = t - kFirst;
        const float grit = gravel.Process(synth::Noise(103, Index(t)), 2200);
        if (since < 0.0) return 0.f;
        const auto step = static_cast<int>(since / kStep);
        const double tau = since - step * kStep;
        // Left and right feet differ a little; the run eases in and out.
        const bool left = step % 2 == 0;
        const float foot = left ? 1.f : 0.8f;
        const float ease = static_cast<float>(std::min({1.0, t / 0.15, (kLength - t) / 0.2}));
        return ease * foot *
               (Drop(tau, left ? 62 : 70, 30, 0.02) * synth::Pluck(tau, 0.002, 0.03) +
                0.5f * grit * synth::Pluck(tau, 0.001, 0.02));
    });
}

Clip SoundEffects::Firework(int variation) {
    // Variation 2 alone begins with a whistle. It delays the burst by 0.45 s and lengthens the
    // clip by as much, to 2.05 s, so the burst itself keeps its 1.6 s.
    const bool whistles = variation == 2;
    const double boomAt = whistles ? 0.45 : 0.0;
    const double length = 1.6 + boomAt;
    const double boomHz = 38.0 + 6.0 * variation;
    const double pops = 500.0 + 200.0 * variation;
    synth::LowPass rumble;
    synth::HighPass crackleHigh;
    synth::LowPass crackleLow;
    synth::Phasor whistle;
    const std::string name = "fireworks" + std::to_string(variation + 1);
    return Make(name.c_str(), static_cast<float>(length), kBoomLevel, [=](double t) mutable {
        float out = 0.f;
        // The whistle climbs from 900 to 2500 Hz and stops right where the boom sets in, which
        // covers the cut.
        if (whistles && t < boomAt)
            out += 0.12f * whistle.Sine(900 + 1600 * t / boomAt) * static_cast<float>(std::min(1.0, t / 0.05));
        const double tau = t - boomAt;
        // Crackle and rumble are filtered even during the whistle, ahead of the return below, so
        // that their filters don't start cold at the boom.
        const float crackle =
            crackleLow.Process(crackleHigh.Process(synth::Crackle(107 + variation, Index(t), pops), 1200), 6000);
        const float rumbleNoise = rumble.Process(synth::Noise(109 + variation, Index(t)), 350);
        if (tau < 0.0) return out;
        // The boom is over (below 0.1 %) after 1.5 s: only the crackle goes on, fading out over the end.
        if (tau < 1.5) out += Drop(tau, boomHz, 40, 0.05) * synth::Pluck(tau, 0.003, 0.22);
        // Longer than Make's 60 ms fade, because the crackle is still going at the end; it sets in
        // 120 ms after the boom and lasts longer in higher variations.
        const float fadeOut = static_cast<float>(std::min(1.0, (length - t) / 0.3));
        return out + 0.8f * rumbleNoise * synth::Pluck(tau, 0.002, 0.28) +
               2.f * fadeOut * crackle * synth::Pluck(tau - 0.12, 0.05, 0.45 + 0.1 * variation);
    });
}

// [SECTION] feedback

Clip SoundEffects::ShieldThrow() {
    Band band;
    const synth::Partial ring[] = {{1.0, 1.0, 0.12}, {2.76, 0.5, 0.06}, {5.4, 0.3, 0.03}};
    synth::Strike metal(1480, ring);
    return Make("shieldThrow", 0.45f, kFlightLevel, [band, metal](double t) mutable {
        const double u = t / 0.45;
        const float cutoff = static_cast<float>(900 + 4200 * std::sin(std::numbers::pi * std::min(1.0, 1.3 * u)));
        return band.Process(synth::Noise(131, Index(t)), cutoff * 0.4f, cutoff) * synth::Pluck(t, 0.05, 0.12) +
               0.25f * metal.Step();
    });
}

Clip SoundEffects::ShieldSpin() {
    // Eight turns a second, each a swell of the band: whoom-whoom as the face and the edge go by.
    Band band;
    return engine::SynthesizeLoop(
        "shieldSpin", 0.5f, 0.1f,
        [band](double t) mutable {
            const float swell = static_cast<float>(0.35 + 0.65 * std::pow(std::sin(std::numbers::pi * 8 * t), 2));
            return swell * band.Process(synth::Noise(137, Index(t)), 700.f, 2600.f);
        },
        kRate, kSpinLevel);
}

Clip SoundEffects::ShieldAway() {
    Band band;
    synth::Phasor tone;
    return Make("shieldAway", 0.55f, kFlightLevel * 0.8f, [band, tone](double t) mutable {
        const float cutoff = static_cast<float>(3200 * std::exp(-t / 0.25) + 500);
        return (band.Process(synth::Noise(139, Index(t)), cutoff * 0.4f, cutoff) +
                0.05f * tone.Sine(1100 - 700 * t / 0.55)) *
               synth::Pluck(t, 0.01, 0.16);
    });
}

Clip SoundEffects::ImpactKnock(int variation) {
    // Struck wood: a few inharmonic partials that die fast over a short hollow body, and the crack of the hit.
    // The body sits in the low mids, where a small speaker still plays it: heavy without a bass.
    const int v = std::clamp(variation, 0, 2);
    const double base = 410.0 * (1.0 + 0.08 * v);
    const synth::Partial wood[] = {{1.0, 1.0, 0.07}, {2.57, 0.55, 0.035}, {4.1, 0.3, 0.02}, {6.3, 0.15, 0.012}};
    synth::Strike block(base, wood);
    synth::HighPass hp;
    const std::string name = "impactKnock" + std::to_string(v + 1);
    return Make(name.c_str(), 0.35f, kKnockLevel, [block, hp, v](double t) mutable {
        return block.Step() + 0.35f * Drop(t, 330, 120, 0.02) * synth::Pluck(t, 0.001, 0.04) +
               0.5f * hp.Process(synth::Noise(149 + v, Index(t)), 2500) * synth::Pluck(t, 0.0002, 0.004);
    });
}

Clip SoundEffects::BodyFall() {
    Band rustle;
    return Make("bodyFall", 0.45f, kFallLevel, [rustle](double t) mutable {
        // A mid thump, a smaller bounce after it, and the clothes' rustle over both.
        const float thump = Drop(t, 360, 160, 0.03) * synth::Pluck(t, 0.002, 0.04) +
                            0.4f * Drop(t - 0.11, 400, 120, 0.02) * synth::Pluck(t - 0.11, 0.002, 0.03);
        return 0.6f * thump +
               rustle.Process(synth::Noise(151, Index(t)), 600.f, 3000.f) * synth::Pluck(t, 0.004, 0.08);
    });
}

Clip SoundEffects::SquadRun() {
    constexpr double kLength = 2.9;  // the runners run 3 s; the last steps fade
    Band band;
    return Make("squadRun", static_cast<float>(kLength), kStepsLevel * 0.8f, [band](double t) mutable {
        // Three runners, each at his own pace, their feet a tap of mid noise with a little tone.
        float out = 0.f;
        const double pace[] = {0.15, 0.17, 0.16}, offset[] = {0.0, 0.05, 0.1};
        for (int r = 0; r < 3; ++r) {
            const double since = t - offset[r];
            if (since < 0.0) continue;
            const double tau = std::fmod(since, pace[r]);
            out += (0.6f + 0.15f * r) * synth::Sine(520 + 90 * r, tau) * synth::Pluck(tau, 0.001, 0.012);
        }
        const float ease = static_cast<float>(std::min({1.0, t / 0.2, (kLength - t) / 0.6}));
        const float taps = band.Process(synth::Noise(157, Index(t)), 900.f, 3000.f) *
                           synth::Pluck(std::fmod(t, 0.053), 0.0005, 0.006);
        return ease * (out + 0.8f * taps);
    });
}

Clip SoundEffects::WarriorSteps() {
    // The run sound's own step timing: a hollow knock of the bridge's planks per step.
    constexpr double kStep = kRunStep, kFirst = kRunFirstStep, kLength = 2.9;
    synth::HighPass hp;
    return Make("warriorSteps", static_cast<float>(kLength), kStepsLevel, [hp](double t) mutable {
        const double since = t - kFirst;
        const float crunch = hp.Process(synth::Noise(163, Index(t)), 1800);
        if (since < 0.0) return 0.f;
        const auto step = static_cast<int>(since / kStep);
        const double tau = since - step * kStep;
        const bool left = step % 2 == 0;
        const float ease = static_cast<float>(std::min({1.0, t / 0.15, (kLength - t) / 0.25}));
        return ease * (left ? 1.f : 0.85f) *
               (Drop(tau, left ? 430 : 470, 200, 0.01) * synth::Pluck(tau, 0.001, 0.03) +
                0.35f * crunch * synth::Pluck(tau, 0.0005, 0.012));
    });
}

Clip SoundEffects::CameraSwish() {
    Band band;
    return Make("cameraSwish", 0.3f, kFlightLevel * 0.7f, [band](double t) mutable {
        const float cutoff = static_cast<float>(1200 + 3500 * std::sin(std::numbers::pi * t / 0.3));
        return band.Process(synth::Noise(167, Index(t)), cutoff * 0.5f, cutoff) * synth::Pluck(t, 0.06, 0.06);
    });
}

Clip SoundEffects::BadgePop() {
    synth::Phasor tone;
    return Make("badgePop", 0.16f, kPanelLevel, [tone](double t) mutable {
        return tone.Sine(500 + 9000 * t) * synth::Pluck(t, 0.003, 0.035) +
               0.3f * synth::Noise(173, Index(t)) * synth::Pluck(t, 0.0003, 0.003);
    });
}

Clip SoundEffects::CoinClink(int variation) {
    const int v = std::clamp(variation, 0, 2);
    const double hz = 2100.0 * std::pow(2.0, v * 2.0 / 12.0);
    const synth::Partial metal[] = {{1.0, 1.0, 0.08}, {1.5, 0.6, 0.05}, {2.7, 0.3, 0.03}};
    synth::Strike coin(hz, metal);
    const std::string name = "coinClink" + std::to_string(v + 1);
    return Make(name.c_str(), 0.2f, kPanelLevel, [coin](double t) mutable {
        return coin.Step() * static_cast<float>(std::min(1.0, t / 0.001));
    });
}

Clip SoundEffects::CountdownTick() {
    const synth::Partial wood[] = {{1.0, 1.0, 0.02}, {2.3, 0.4, 0.01}};
    synth::Strike block(1250, wood);
    synth::HighPass hp;
    return Make("countdownTick", 0.07f, kTickLevel, [block, hp](double t) mutable {
        return block.Step() + 0.2f * hp.Process(synth::Noise(179, Index(t)), 4000) * synth::Pluck(t, 0.0002, 0.002);
    });
}
