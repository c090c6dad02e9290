// Clips made in code: the game's kinds of sound come out non-silent, within [-1, 1], normalised, of the
// asked length; the building blocks give the values they promise; music loops are seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/Synth.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Clips hold 16-bit samples: a made value comes back within half of this, a clip's peak within one below.
constexpr float kStep = AudioClip::kFromPcm;

// The sounds the game makes, built from the helpers the way its content will build them.
AudioClipPtr Clang(int variation) {
    // Variation 1 moves the second partial from 2.76 to 2.79 and the base below from 600 to 645,
    // which is the difference VariationsSoundDifferent measures.
    const synth::Partial metal[] = {
        {1.0, 1.0, 0.25}, {2.76 + 0.03 * variation, 0.6, 0.12}, {5.40, 0.4, 0.06}, {8.93, 0.25, 0.03}};
    const double base = 600 + 45 * variation;
    // Noise depends only on its seed and index, so the lambda carries its own counter to get a new
    // value for each sample. A call that repeated or skipped a sample would shift the noise
    // against t.
    return SynthesizeClip("clang", 0.35f, [&, n = uint64_t{0}](double t) mutable {
        return synth::Partials(t, base, metal) + 0.3f * synth::Noise(3, n++) * synth::Pluck(t, 0.0005, 0.004);
    });
}

AudioClipPtr Whoosh(double speed) {
    // The filter keeps its state from one sample to the next and is captured by reference, so the
    // lambda may not be called once this function has returned.
    synth::LowPass lp;
    return SynthesizeClip("whoosh", 0.3f, [&, n = uint64_t{0}](double t) mutable {
        // The cutoff rises evenly over the clip: at speed 3 it goes from 400 at the start to 2200
        // at 0.3 s.
        const float cutoff = static_cast<float>(400 + 600 * speed * t / 0.3);
        return lp.Process(synth::Noise(11, n++), cutoff) * synth::Pluck(t, 0.12, 0.06);
    });
}

// The pluck rises for 1 ms and then falls with a time constant of 6 ms, so at the 30 ms cut less
// than a hundredth is left and the end does not click.
AudioClipPtr Click() {
    return SynthesizeClip("click", 0.03f,
                          [](double t) { return synth::Sine(1800, t) * synth::Pluck(t, 0.001, 0.006); });
}

// The envelope goes on for 0.2 s after the held time. The sequences below leave at least that much
// ringSeconds, so their last notes can die away.
const synth::Instrument kBell = [](double t, double hz, double held) {
    synth::Adsr env{0.005, 0.1, 0.5, 0.2};
    return (synth::Sine(hz, t) + 0.3f * synth::Triangle(2 * hz, t)) * env.At(t, held);
};

AudioClipPtr Fanfare() {
    const synth::Note notes[] = {{0, 0.5, 60}, {0.5, 0.5, 64}, {1, 0.5, 67}, {1.5, 1.5, 72}};
    // The last note ends on beat 3, which is 1.5 s at 120 bpm; the ring adds 0.3 s, giving the 1.8
    // s expected below.
    return SynthesizeSequence("fanfare", {.bpm = 120, .beats = 3, .ringSeconds = 0.3, .loop = false}, notes, kBell);
}

AudioClipPtr MusicLoop() {
    // Pentatonic, 120 bpm, two bars; the last note is held over the loop point.
    const synth::Note notes[] = {{0, 1, 60}, {1, 1, 62}, {2, 1, 64}, {3, 1, 67},
                                 {4, 1, 69}, {5, 1, 67}, {6, 1, 64}, {7, 1.5, 62}};
    // A loop's length is its beats alone, 8 at 120 bpm or 4 s: the ring is not added, and what
    // sounds past the end belongs at the start. The last note runs to beat 8.5, half a beat over.
    return SynthesizeSequence("music", {.bpm = 120, .beats = 8, .ringSeconds = 0.25, .loop = true}, notes, kBell);
}

}  // namespace

TEST(Synth, TheGamesKindsOfSoundAreAudibleNormalisedAndOfTheirLength) {
    struct Case {
        const char* what;
        std::function<AudioClipPtr()> make;
        float length;
    };
    const Case cases[] = {
        {"clang", [] { return Clang(0); }, 0.35f},  {"clang 7", [] { return Clang(7); }, 0.35f},
        {"whoosh", [] { return Whoosh(3); }, 0.3f}, {"click", Click, 0.03f},
        {"fanfare", Fanfare, 1.5f + 0.3f},          {"music loop", MusicLoop, 4.f},
    };
    for (const Case& k : cases) {
        auto clip = k.make();
        EXPECT_EQ(clip->sampleRate(), synth::kRate) << k.what;
        EXPECT_EQ(clip->channels(), 1) << k.what;
        EXPECT_NEAR(clip->length(), k.length, 1e-4f) << k.what;
        // Together with the next check this allows the peak to lie at most one 16-bit step under
        // kPeak and never over it.
        EXPECT_NEAR(clip->peak(), synth::kPeak, kStep) << k.what << ": normalised, with headroom";
        EXPECT_LE(clip->peak(), synth::kPeak) << k.what << ": never above it";
        double energy = 0.0;
        for (float s : clip->Floats()) {
            // Written as a condition that must hold, so NaN fails it too: any comparison with NaN
            // is false.
            ASSERT_TRUE(s >= -1.f && s <= 1.f) << k.what << ": " << s;
            energy += s * s;
        }
        // A mean square of 1e-4 is an average level of about 0.01, which one lone click in a
        // silent clip would not reach.
        EXPECT_GT(energy / clip->frames(), 1e-4) << k.what << ": more than a blip";
    }
}

TEST(Synth, VariationsSoundDifferent) {
    auto a = Clang(0), b = Clang(1);
    // Has to stop the test when it fails, because the loop below indexes both clips by the first
    // one's length.
    ASSERT_EQ(a->frames(), b->frames());
    const std::vector<float> sa = a->Floats(), sb = b->Floats();
    double diff = 0.0;
    for (uint32_t i = 0; i < a->frames(); ++i) diff += std::abs(sa[i] - sb[i]);
    EXPECT_GT(diff / a->frames(), 0.01);
}

TEST(Synth, AMusicLoopIsSeamlessAtItsLoopPoint) {
    auto loop = MusicLoop();
    const std::vector<float> s = loop->Floats();
    float largestStep = 0.f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // The note held over the end goes on at the start: no jump there beyond what the music itself has.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // Without this, a loop that faded to nothing at both ends would pass the jump check above.
    EXPECT_GT(std::abs(s.front()), 1e-3f) << "the held note sounds at the start";
}

TEST(Synth, WaveformsAndPitches) {
    struct Case {
        const char* what;
        double got, want;
    };
    // Phase is frequency times time: the 2 Hz square at 0.1 s is at 0.2 of its cycle, in the high
    // half, and at 0.3 s at 0.6, in the low half. Twelve notes up doubles the pitch, and note 60
    // lies nine below 69: 440 / 2^(9/12) is 261.6256.
    const Case cases[] = {
        {"sine peak", synth::Sine(1, 0.25), 1.0},
        {"sine zero", synth::Sine(100, 0.0), 0.0},
        {"square first half", synth::Square(2, 0.1), 1.0},
        {"square second half", synth::Square(2, 0.3), -1.0},
        {"triangle top", synth::Triangle(1, 0.25), 1.0},
        {"triangle bottom", synth::Triangle(1, 0.75), -1.0},
        {"saw start", synth::Saw(1, 0.0), -1.0},
        {"saw middle", synth::Saw(1, 0.5), 0.0},
        {"A4", synth::NoteHz(69), 440.0},
        {"A5", synth::NoteHz(81), 880.0},
        {"middle C", synth::NoteHz(60), 261.6256},
    };
    for (const Case& k : cases) EXPECT_NEAR(k.got, k.want, 1e-4) << k.what;
}

TEST(Synth, Envelopes) {
    struct Case {
        const char* what;
        double got, want;
    };
    // In order: an attack of 0.1 s, a decay of 0.1 s, a sustain level of 0.5 and a release of 0.2
    // s.
    const synth::Adsr adsr{0.1, 0.1, 0.5, 0.2};
    // The decay row is halfway from 1 to 0.5, so 0.75; the release row is halfway from 0.5 to 0,
    // so 0.25. The short note is let go after 0.05 s, when its attack has reached only 0.5, and
    // half a release later stands at 0.25: it never jumps to the sustain level or the peak.
    const Case cases[] = {
        {"pluck before", synth::Pluck(-0.1, 0.01, 0.1), 0.0},
        {"pluck mid attack", synth::Pluck(0.005, 0.01, 0.1), 0.5},
        {"pluck one time constant", synth::Pluck(0.11, 0.01, 0.1), std::exp(-1.0)},
        {"adsr attack", adsr.At(0.05, 1.0), 0.5},
        {"adsr decay", adsr.At(0.15, 1.0), 0.75},
        {"adsr sustain", adsr.At(0.5, 1.0), 0.5},
        {"adsr release", adsr.At(1.1, 1.0), 0.25},
        {"adsr after release", adsr.At(1.3, 1.0), 0.0},
        {"short note releases from where it got", adsr.At(0.15, 0.05), 0.25},
    };
    for (const Case& k : cases) EXPECT_NEAR(k.got, k.want, 1e-5) << k.what;
}

TEST(Synth, NoiseIsDeterministicBoundedAndCentred) {
    double sum = 0.0;
    std::set<float> distinct;
    for (uint64_t i = 0; i < 20000; ++i) {
        const float n = synth::Noise(42, i);
        ASSERT_TRUE(n >= -1.f && n <= 1.f);
        // The same seed and index must give the same bits, or a clip would come out different each
        // time it is made.
        EXPECT_EQ(n, synth::Noise(42, i));
        sum += n;
        distinct.insert(n);
    }
    EXPECT_NEAR(sum / 20000, 0.0, 0.02);
    // Leaves room for up to 99 repeats, since different indexes may land on the same float by
    // chance.
    EXPECT_GT(distinct.size(), 19900u);
    EXPECT_NE(synth::Noise(1, 5), synth::Noise(2, 5)) << "seeds give different streams";
}

TEST(Synth, TheLowPassSmoothsAndPassesSlowChanges) {
    synth::LowPass lp;
    float last = 0.f;
    // 4800 samples are 0.1 s, ten full cycles at the cutoff of 100 Hz, which is time enough to
    // settle.
    for (int i = 0; i < 4800; ++i) last = lp.Process(1.f, 100.f);
    EXPECT_NEAR(last, 1.f, 1e-3f) << "a step settles";
    // A new filter, because the first one still holds the level it settled at.
    synth::LowPass fast;
    float loudest = 0.f;
    for (int i = 0; i < 4800; ++i)
        loudest = std::max(loudest, std::abs(fast.Process(synth::Square(10000, i / 48000.0), 200.f)));
    // The tone is at 50 times the cutoff, and the maximum is taken from the first sample on, so
    // there may be no burst at the start either.
    EXPECT_LT(loudest, 0.1f) << "a high tone is filtered away";
}

TEST(Synth, BadRequestsGiveSilence) {
    Log::SetEcho(false);
    const synth::Note note[] = {{0, 1, 60}};
    // A request that cannot be met gives a clip without frames, never a null pointer: each result
    // here is used without a check.
    EXPECT_EQ(SynthesizeClip("zero", 0.f, [](double) { return 1.f; })->frames(), 0u);
    EXPECT_EQ(SynthesizeClip(
                  "rate", 1.f, [](double) { return 1.f; }, 10)
                  ->frames(),
              0u);
    EXPECT_EQ(SynthesizeClip("nofn", 1.f, nullptr)->frames(), 0u);
    EXPECT_EQ(SynthesizeSequence("bpm", {.bpm = 0}, note, kBell)->frames(), 0u);
    // Scaling to kPeak means dividing by the loudest sample, which is 0 here, so a silent clip has
    // to skip that step. The NaN function below must end as silence as well.
    EXPECT_EQ(SynthesizeClip("silent fn", 0.1f, [](double) { return 0.f; })->peak(), 0.f) << "no division by 0";
    EXPECT_EQ(SynthesizeClip("nan fn", 0.1f, [](double) { return NAN; })->peak(), 0.f);
    Log::SetEcho(true);
}

TEST(Synth, TheFastOscillatorsGiveTheSinesTheyStandFor) {
    // The polynomial sine, the rotating point and the recurrence of struck partials against the library.
    double worst = 0.0;
    // Negative cycles are included, where rounding toward zero instead of down would give the
    // wrong place in the cycle.
    for (double cycles = -3.0; cycles <= 3.0; cycles += 0.001)
        worst = std::max(worst, std::abs(synth::SineOfPhase(cycles) - std::sin(2 * M_PI * cycles)));
    EXPECT_LT(worst, 5e-6);

    synth::Rotor rotor(440.0);
    const synth::Partial metal[] = {{1.0, 1.0, 0.2}, {2.76, 0.6, 0.1}, {5.4, 0.4, 0.05}};
    synth::Strike strike(620.0, metal);
    double rotorError = 0.0, strikeError = 0.0;
    // Rotor is read first and stepped afterwards, so at j = 0 it stands at angle 0. Strike returns
    // the current sample and moves on in the same call, so it may be called only once for each j.
    for (int j = 0; j < 48000; ++j, rotor.Step()) {  // one second: drift would show by then
        const double t = j / 48000.0;
        rotorError = std::max(rotorError, std::abs(rotor.sin() - std::sin(2 * M_PI * 440 * t)) +
                                              std::abs(rotor.cos() - std::cos(2 * M_PI * 440 * t)));
        strikeError =
            std::max(strikeError, static_cast<double>(std::abs(strike.Step() - synth::Partials(t, 620, metal))));
    }
    // The rotor works on its own last value, so small errors could pile up over the 48000 steps;
    // the bound applies to the worst sample, not only the last.
    EXPECT_LT(rotorError, 1e-9);
    EXPECT_LT(strikeError, 1e-4);
}

TEST(Synth, APhasorSweepsWithoutJumps) {
    // A sweep from 200 Hz to 2 kHz: no sample moves further than the top pitch allows.
    synth::Phasor p;
    // A phasor adds up its phase call by call. With synth::Sine(hz, t) the rising pitch would also
    // multiply all the time already passed, and near the end the wave would move as if at 3800 Hz.
    float previous = p.Sine(200);
    float largest = 0.f;
    for (int j = 1; j < 48000; ++j) {
        const float s = p.Sine(200 + 1800 * j / 48000.0);
        largest = std::max(largest, std::abs(s - previous));
        previous = s;
    }
    // A sine of 2 kHz moves at most 2 * pi * 2000 / 48000, about 0.262, in one sample; the last
    // factor leaves 1% for rounding.
    EXPECT_LT(largest, 2 * M_PI * 2000 / 48000 * 1.01);
}

TEST(Synth, CrackleIsSparseAtTheRateAsked) {
    int clicks = 0;
    // The comparison binds tighter than +=, so this adds 1 for each sample that is not silent. At
    // 300 a second, ten seconds should give about 3000.
    for (uint64_t i = 0; i < 480000; ++i) clicks += synth::Crackle(5, i, 300) != 0.f;  // ten seconds
    EXPECT_NEAR(clicks, 3000, 200);
    EXPECT_EQ(synth::Crackle(5, 77, 300), synth::Crackle(5, 77, 300));
}

TEST(Synth, ALoopMadeByCrossfadeRunsOnFromItsEndIntoItsStart) {
    // Noise through a low-pass would jump at a plain cut; the crossfaded loop does not.
    synth::LowPass lp;
    auto loop = SynthesizeLoop("wind", 0.5f, 0.1f,
                               [&, n = uint64_t{0}](double) mutable { return lp.Process(synth::Noise(9, n++), 800); });
    // Half a second at 48 kHz: the 0.1 s of crossfade is not added to the length asked for.
    ASSERT_EQ(loop->frames(), 24000u);
    const std::vector<float> s = loop->Floats();
    float typical = 0.f;
    for (size_t i = 1; i < s.size(); ++i) typical = std::max(typical, std::abs(s[i] - s[i - 1]));
    // The step from the last sample back to the first is held to the largest step found inside the
    // loop, so the seam is no rougher than the sound itself.
    EXPECT_LE(std::abs(s.front() - s.back()), typical);
    EXPECT_NEAR(loop->peak(), synth::kPeak, kStep);
}

TEST(Synth, ASongMixesItsTracksAtTheirGainsAndToTheAskedPeak) {
    // Two tracks, one note each: the song is their weighted sum, scaled as a whole. A note that comes again
    // sounds the same as the first (it is made once), and a maker fills its note like an instrument would.
    const synth::Note low[] = {{0, 1, 60}, {2, 1, 60}};
    const synth::Note high[] = {{1, 1, 72}};
    const synth::Instrument sine = [](double t, double hz, double) { return synth::Sine(hz, t); };
    // A maker fills the whole note at once, where an instrument is asked sample by sample, so it
    // works out the time from the index and the rate it is given.
    const synth::NoteMaker sineMaker = [](std::span<float> out, double hz, double, int rate) {
        for (size_t j = 0; j < out.size(); ++j) out[j] = synth::Sine(hz, static_cast<double>(j) / rate);
    };
    const synth::Track tracks[] = {{.notes = low, .instrument = sine, .gain = 1.f, .ringSeconds = 0},
                                   {.notes = high, .gain = 0.5f, .ringSeconds = 0, .maker = sineMaker}};
    // At 120 bpm a beat is 24000 frames, so the four beats make 96000 and the three notes start at
    // frames 0, 24000 and 48000.
    auto song = SynthesizeSong("song", {.bpm = 120, .beats = 4, .ringSeconds = 0}, tracks, synth::kRate, 0.5f);
    ASSERT_EQ(song->frames(), 96000u);
    EXPECT_FLOAT_EQ(song->peak(), 0.5f);
    const std::vector<float> s = song->Floats();
    // With no ring the notes never overlap, so the loudest sample before scaling is the 1 of the
    // low track, and the asked peak of 0.5 halves everything. The high track then comes out at
    // 0.25.
    const float scale = 0.5f / 1.f;  // the loudest part is a lone full-gain sine
    // All three offsets lie within the first beat, so adding one or two beats lands inside the
    // next notes.
    for (size_t j : {100u, 5000u, 20000u}) {
        const double t = j / 48000.0;
        EXPECT_NEAR(s[j], scale * synth::Sine(synth::NoteHz(60), t), 1e-5 + kStep / 2) << "the first note";
        EXPECT_NEAR(s[j + 24000], scale * 0.5f * synth::Sine(synth::NoteHz(72), t), 1e-5 + kStep / 2)
            << "the high track";
        EXPECT_NEAR(s[j + 48000], s[j], kStep) << "the note again";
    }
}

// Measuring makes nothing: each kind of clip comes out pending at the length it is made at; and a worker told
// to stop measures from then on.
TEST(Synth, MeasuringGivesPendingClipsOfTheMadeLengths) {
    const synth::Note notes[] = {{0.0, 1.0, 60.0}, {1.0, 0.5, 64.0}};
    const auto pluck = [](double t, double hz, double) { return synth::Sine(hz, t) * synth::Pluck(t, 0.01, 0.1); };
    const auto tone = [](double t) { return synth::Sine(440, t); };
    const std::function<AudioClipPtr()> kinds[] = {
        [&] { return SynthesizeClip("clip", 0.3f, tone); },
        [&] { return SynthesizeLoop("loop", 0.5f, 0.05f, tone); },
        [&] { return SynthesizeSequence("jingle", {.bpm = 120, .beats = 2, .ringSeconds = 0.2}, notes, pluck); },
        [&] { return SynthesizeSequence("song", {.bpm = 120, .beats = 2, .loop = true}, notes, pluck); },
    };
    for (const auto& make : kinds) {
        const AudioClipPtr made = make();
        AudioClipPtr measured;
        {
            // Measuring is in force for as long as this object lives, so the inner scope decides
            // which calls to make() are affected.
            LengthsOnly only;
            measured = make();
        }
        SCOPED_TRACE(made->name());
        EXPECT_TRUE(made->made());
        EXPECT_FALSE(measured->made());
        EXPECT_EQ(measured->frames(), made->frames());
        EXPECT_TRUE(make()->made()) << "measuring ends with its scope";

        std::atomic<bool> stop{false};
        // Watches the flag rather than copying it: setting stop afterwards changes what the next
        // make() does. The flag has to outlive it, so it is declared first.
        StopWhen giveUp(stop);
        EXPECT_TRUE(make()->made());
        stop = true;
        const AudioClipPtr abandoned = make();
        EXPECT_FALSE(abandoned->made());
        // An abandoned clip keeps its full length, so anything timed by it still works.
        EXPECT_EQ(abandoned->frames(), made->frames());
    }
}

// Giving up stops a clip under way too, within a few thousand samples: the end of a run waits for no clip.
TEST(Synth, AClipUnderWayIsGivenUpWhereItIs) {
    std::atomic<bool> stop{false};
    int calls = 0;
    const auto tone = [&](double t) {
        ++calls;
        // Raises the flag from inside the synthesis, after about 4800 of the 96000 samples asked
        // for, so the clip is certainly under way by then.
        if (t > 0.1) stop = true;
        return synth::Sine(440, t);
    };
    const synth::Note notes[] = {{0.0, 1.0, 60.0}, {1.0, 0.5, 64.0}, {1.5, 0.5, 67.0}};
    const auto pluck = [&](double t, double hz, double) {
        // Raised on the first sample of the first note, so a sequence has to notice in the middle
        // of its notes.
        stop = true;
        return synth::Sine(hz, t);
    };
    const std::function<AudioClipPtr()> kinds[] = {
        [&] { return SynthesizeClip("clip", 2.f, tone); },
        [&] { return SynthesizeLoop("loop", 2.f, 0.05f, tone); },
        [&] { return SynthesizeSequence("jingle", {.bpm = 120, .beats = 2}, notes, pluck); },
    };
    for (const auto& make : kinds) {
        // The flag and the counter are shared by all kinds. Left set, the flag would stop the next
        // clip before it began.
        stop = false;
        calls = 0;
        StopWhen giveUp(stop);
        const AudioClipPtr clip = make();
        SCOPED_TRACE(clip->name());
        EXPECT_FALSE(clip->made());
        EXPECT_GT(clip->frames(), 0u);
        // The limit is 9600 calls: the 4800 or so before the flag goes up and about as many again
        // for the maker to notice it.
        EXPECT_LT(calls, 0.2 * synth::kRate) << "made on past the moment it was given up";
    }
}
