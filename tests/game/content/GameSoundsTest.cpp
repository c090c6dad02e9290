// The game's sounds as a listener would judge them, measured: every clip there, clean at both ends and
// within its level; the eight shield hits at eight pitches in more than one timbre; the music a 120 bpm
// loop without a seam, under the effects; and the busiest moment of a level mixed offline without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"
#include "game/content/SoundsAhead.h"
#include "tests/game/audio/AudioWorld.h"
#include "tools/sounds/BusiestMoment.h"

using audiotest::AudioWorld;
using Clip = GameSounds::Clip;

namespace {

double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double e = 0;
    for (size_t i = from; i < to; ++i) e += s[i] * s[i];
    return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0.0;
}

// The strongest frequency between 150 Hz and 3 kHz (in 1 % steps), by Goertzel over a stretch after the strike.
double DominantHz(const engine::AudioClip& clip) {
    const std::vector<float> s = clip.Floats();
    const size_t from = 480, count = 8192;
    double best = 0, bestPower = -1;
    for (double hz = 150; hz < 3000; hz *= 1.01) {
        const double w = 2 * std::numbers::pi * hz / clip.sampleRate();
        const double coefficient = 2 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (size_t i = from; i < from + count && i < s.size(); ++i) {
            const double s0 = s[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > bestPower) bestPower = power, best = hz;
    }
    return best;
}

// How bright a sound is for its pitch: the frequency of a sine with its ratio of slope to level, over the
// dominant frequency. A pure tone gives 1; overtones and noise raise it.
double Brightness(const engine::AudioClip& clip) {
    const std::vector<float> s = clip.Floats();
    double level = 0, slope = 0;
    for (size_t i = 1; i < s.size(); ++i) level += s[i] * s[i], slope += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    const double hz = std::sqrt(slope / level) * clip.sampleRate() / (2 * std::numbers::pi);
    return hz / DominantHz(clip);
}

// The largest change from one sample to the next, and where it is.
float LargestStep(const std::vector<float>& s, size_t from, size_t to, size_t stride = 1) {
    float largest = 0;
    for (size_t i = from + stride; i < to; i += stride) largest = std::max(largest, std::abs(s[i] - s[i - stride]));
    return largest;
}

}  // namespace

TEST(GameSounds, EveryClipIsThereNamedCleanAndWithinItsLevel) {
    const GameSounds& sounds = GameSounds::Get();
    const std::vector<Clip> all = sounds.All();
    ASSERT_EQ(all.size(), 36u);
    std::set<std::string> names;
    for (const Clip& clip : all) {
        ASSERT_NE(clip, nullptr);
        const std::string& name = clip->name();
        names.insert(name);
        EXPECT_EQ(clip->sampleRate(), engine::Mixer::kOutputRate) << name << ": plays without resampling";
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_LE(clip->peak(), 0.95f) << name << ": headroom for the mix";
        EXPECT_GT(Rms(clip->Floats()), 0.01) << name << ": audible";
        if (clip == sounds.music || clip == sounds.burning) continue;  // loops: their ends meet (below)
        const std::vector<float> s = clip->Floats();
        EXPECT_LT(std::abs(s.front()), 0.01f) << name << ": starts from silence";
        EXPECT_LT(std::abs(s.back()), 0.001f) << name << ": ends in silence, no click";
        EXPECT_LT(LargestStep(s, s.size() - 480, s.size()), 0.01f) << name << ": fades out";
        EXPECT_LT(clip->length(), 3.f) << name << ": short";
    }
    EXPECT_EQ(names.size(), all.size()) << "every clip has a name of its own";
    for (const char* name : {"tap",
                             "pick",
                             "tab",
                             "ticking",
                             "arrowHitMan",
                             "arrowHitShield1",
                             "arrowHitShield8",
                             "arrowShootFlyFast3",
                             "arrowShootUp2",
                             "victory",
                             "run",
                             "flyAway",
                             "hitEnemy",
                             "fireFast2",
                             "slowArrow",
                             "upgrade",
                             "tomatoSfx",
                             "watermelonSfx",
                             "fireworks3",
                             "luck3",
                             "music",
                             "burning"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(GameSounds, AreMadeOnceAndSharedByEveryManager) {
    EXPECT_EQ(&GameSounds::Get(), &GameSounds::Get());
    AudioWorld w;
    AudioManager* first = w.Build("First");
    AudioManager* second = w.Build("Second");
    EXPECT_EQ(first->tap, second->tap);
    EXPECT_EQ(first->tap, GameSounds::Get().tap);
    EXPECT_NE(first->srcBgm.get(), nullptr) << "taken at creation";
    const long long before = engine::Log::count();
    w.Frames(1);
    EXPECT_EQ(engine::Log::count(), before) << "nothing missing";
    EXPECT_EQ(first->srcBgm->clip, GameSounds::Get().music);
    for (AudioGroup g : {AudioGroup::ArrowHitShield, AudioGroup::ArrowShootFlyFast, AudioGroup::ArrowShootUp,
                         AudioGroup::FireArrowShoot})
        for (const Clip& clip : first->GroupClips(g)) EXPECT_NE(clip, nullptr);
}

// Handed out ahead, every clip (the game's and the feedback's) has its made name and length at once, and the
// worker's sound once it is done.
TEST(GameSounds, ClipsHandedOutAheadHaveTheirLengthsAtOnceAndTheirSoundOnceMade) {
    const std::vector<Clip> game = GameSounds::Make().All();
    const std::vector<Clip> feedback = FeedbackSounds::Make().All();
    {
        SoundsAhead ahead(SoundsAhead::Making::Later);
        std::vector<Clip> pending = GameSounds::Get().All();
        const std::vector<Clip> more = FeedbackSounds::Get().All();
        pending.insert(pending.end(), more.begin(), more.end());
        std::vector<Clip> made = game;
        made.insert(made.end(), feedback.begin(), feedback.end());
        ASSERT_EQ(pending.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(made[i]->name());
            EXPECT_FALSE(pending[i]->made());
            EXPECT_EQ(pending[i]->name(), made[i]->name());
            EXPECT_EQ(pending[i]->frames(), made[i]->frames());
            EXPECT_EQ(pending[i]->sampleRate(), made[i]->sampleRate());
        }
        ahead.Finish();
        for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(pending[i]->Floats(), made[i]->Floats()) << made[i]->name();
    }
    SoundsAhead worker;  // the program's way: on a thread of its own
    const auto madeMusic = std::find_if(game.begin(), game.end(), [](const Clip& c) { return c->name() == "music"; });
    ASSERT_NE(madeMusic, game.end());
    EXPECT_EQ(GameSounds::Get().music->Floats(), (*madeMusic)->Floats()) << "pcm() and Floats() wait for the worker";
    worker.Finish();  // the later tests hear every clip
}

// A game that ends before its clips are made does not wait for them: what is left becomes silence, so that
// nothing can hang on a clip that will never be made.
TEST(GameSounds, WhatIsLeftUnmadeAtTheEndIsSilence) {
    std::vector<Clip> left;
    {
        SoundsAhead ahead(SoundsAhead::Making::Later);
        left = GameSounds::Get().All();
        const std::vector<Clip> more = FeedbackSounds::Get().All();
        left.insert(left.end(), more.begin(), more.end());
    }
    for (const Clip& clip : left) {
        ASSERT_TRUE(clip->made()) << clip->name();
        EXPECT_EQ(clip->peak(), 0.f) << clip->name();
        EXPECT_EQ(clip->pcm().size(), clip->frames()) << clip->name();
    }
    GameSounds::Hold(GameSounds::Make());  // the later tests hear every clip
    FeedbackSounds::Hold(FeedbackSounds::Make());
}

TEST(GameSounds, TheEightShieldHitsDifferInPitchAndTimbre) {
    const auto& hits = GameSounds::Get().arrowHitShield;
    ASSERT_EQ(hits.size(), 8u);
    std::vector<double> pitch, bright;
    for (const Clip& hit : hits) {
        pitch.push_back(DominantHz(*hit));
        bright.push_back(Brightness(*hit));
    }
    for (size_t a = 0; a < 8; ++a)
        for (size_t b = a + 1; b < 8; ++b) {
            const double ratio = std::max(pitch[a], pitch[b]) / std::min(pitch[a], pitch[b]);
            EXPECT_GT(ratio, 1.05) << "hits " << a + 1 << " and " << b + 1 << " at " << pitch[a] << " and " << pitch[b]
                                   << " Hz";
        }
    // More than one kind of metal: the brightness for the pitch spreads over at least half an octave.
    const auto [dullest, brightest] = std::minmax_element(bright.begin(), bright.end());
    EXPECT_GT(*brightest / *dullest, 1.4);
}

TEST(GameSounds, TheMusicIsA120BpmLoopWithoutASeamUnderTheEffects) {
    const GameSounds& sounds = GameSounds::Get();
    const Clip& music = sounds.music;
    EXPECT_NEAR(music->length(), 16.f, 1e-4f) << "eight bars of four beats at 120 bpm";
    const std::vector<float> s = music->Floats();
    EXPECT_LE(std::abs(s.front() - s.back()), LargestStep(s, 0, s.size())) << "the end runs on into the start";

    // Played round the loop point through the mixer: no jump there beyond what the music has elsewhere.
    AudioWorld w;
    w.Build();
    w.Run(15.5);
    w.mixer.ClearOutput();
    w.Run(1.0);  // 15.5 s to 16.5 s, the loop point at 0.5 s
    const std::vector<float>& out = w.mixer.output();
    const size_t seam = 2 * static_cast<size_t>(0.5 * engine::Mixer::kOutputRate);
    ASSERT_GT(out.size(), seam + 4800);
    const float atSeam = LargestStep(out, seam - 2 * 480, seam + 2 * 480, 2);
    EXPECT_LE(atSeam, 1.1f * LargestStep(out, 0, out.size(), 2));
    EXPECT_GT(Rms(out), 0.02) << "and the music went on past its end";

    // Under the effects: as played, at least 6 dB below a shield hit and the victory.
    const double played = Rms(s) * GameSounds::kMusicVolume;
    for (const Clip& effect : {sounds.arrowHitShield[0], sounds.victory}) {
        const size_t body = static_cast<size_t>(0.2 * effect->sampleRate());  // the sound, not its tail
        EXPECT_LT(played, 0.5 * Rms(effect->Floats(), 0, body)) << effect->name();
    }
}

TEST(GameSounds, TheBusiestMomentMixesWithoutClipping) {
    // Music and the run sound, three arrows launched, two shield hits, a fruit, the body, a firework and the
    // victory all at once: the limiter holds the output under full scale.
    AudioWorld w;
    AudioManager* audio = w.Build();
    w.Frames(5);
    w.mixer.ClearOutput();
    PlayBusiestMoment(*audio, [&w] { w.Frames(1); });
    w.Run(2.5);
    const std::vector<float>& out = w.mixer.output();
    ASSERT_GT(out.size(), 2u * 48000);
    float peak = 0;
    for (float v : out) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_LE(peak, engine::Limiter(48000).threshold() + 1e-6f);
    EXPECT_LT(peak, 1.f) << "no clipping";
    EXPECT_GT(peak, 0.3f) << "and loud it is";
}

TEST(GameSounds, AnOrdinaryBusyMomentPassesTheLimiterUntouched) {
    // Music, two arrows launched and, 0.3 s later, one of them on the shield: the levels leave room enough
    // that the mix is the plain sum of its sounds, each played alone.
    auto render = [](bool music, bool arrows, bool hit) {
        AudioWorld w(music ? 1 : -1);
        AudioManager* audio = w.Build();
        w.Frames(1);
        if (!music) audio->PauseBgm();
        w.mixer.ClearOutput();
        if (arrows) {
            audio->PlaySfx(audio->arrowShootFlyFast1);
            audio->PlaySfx(audio->arrowShootFlyFast3);
        }
        w.Run(0.3);
        if (hit) audio->PlaySfx(audio->arrowHitShield5);
        w.Run(0.7);
        return w.mixer.output();
    };
    const std::vector<float> together = render(true, true, true);
    const std::vector<float> music = render(true, false, false), arrows = render(false, true, false),
                             hit = render(false, false, true);
    ASSERT_EQ(together.size(), music.size());
    ASSERT_EQ(together.size(), arrows.size());
    ASSERT_EQ(together.size(), hit.size());
    float worst = 0;
    for (size_t i = 0; i < together.size(); ++i)
        worst = std::max(worst, std::abs(together[i] - (music[i] + arrows[i] + hit[i])));
    EXPECT_LT(worst, 1e-4f);
}
