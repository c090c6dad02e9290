// Sources played through the null mixer in a headless World: what played is recorded, and isPlaying, time,
// delays and pauses follow the (unheard) audio clock, advanced by the frames' real time.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/OfflineMixer.h"
#include "engine/log/Log.h"
#include "engine/platform/Lifecycle.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {

// Drives AudioSource components through a NullMixer inside a World and reads back the list of
// played sounds and each source's isPlaying, isPaused and time. A play call is recorded as it is
// made, but voices move on only with World::Frame, so the tests make their calls, run a known
// number of frames and compare clocks: five frames of kDt are 0.1 s. Two tests then take the mixer
// away, and the last one runs a null and an offline mixer side by side through the same script and
// expects equal readings on every frame.
constexpr float kDt = 0.02f;  // 960 output frames a frame

// Only the frame count and the name matter to these tests: the first sets when a voice ends, the
// second is what played() reports.
AudioClipPtr Tone(std::string name, float seconds) {
    return std::make_shared<AudioClip>(std::move(name), 48000, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * 48000), 0.25f));
}

// Members are initialised in the order declared, and mixer, sfx and bgm all point into w, so w has
// to stay first. The log echo is a global setting, which is why the destructor turns it back on
// for the tests that follow.
struct Headless : ::testing::Test {
    World w;
    NullMixer& mixer = w.AddService<NullMixer>();
    AudioSource* sfx = w.CreateNode("Sfx")->AddComponent<AudioSource>();
    AudioSource* bgm = w.CreateNode("Bgm")->AddComponent<AudioSource>();
    AudioClipPtr tap = Tone("tap", 0.1f);
    AudioClipPtr song = Tone("song", 1.f);

    Headless() {
        Log::SetEcho(false);
        bgm->clip = song;
        bgm->loop = true;
        bgm->music = true;
    }
    ~Headless() override { Log::SetEcho(true); }
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) w.Frame(dt);
    }
};

}  // namespace

TEST_F(Headless, RecordsEverySoundWithItsVolumeDelayKindAndFrame) {
    Run(2);
    sfx->volume = 0.5f;
    sfx->PlayOneShot(tap, 0.5f);
    sfx->clip = tap;
    sfx->PlayDelayed(0.3f);
    Run(1);
    bgm->Play();
    ASSERT_EQ(mixer.played().size(), 3u);
    const PlayedSound& oneShot = mixer.played()[0];
    EXPECT_EQ(oneShot.clip, "tap");
    EXPECT_EQ(oneShot.source, "Sfx");
    // The recorded volume is the source's 0.5 times the call's scale of 0.5. PlayDelayed takes no
    // scale and records the plain 0.5.
    EXPECT_FLOAT_EQ(oneShot.volume, 0.25f);
    EXPECT_TRUE(oneShot.oneShot);
    EXPECT_FLOAT_EQ(oneShot.delay, 0.f);
    // Two frames had run when the sound was asked for; the music below is asked for after a third.
    EXPECT_EQ(oneShot.frame, 2);
    const PlayedSound& delayed = mixer.played()[1];
    EXPECT_FALSE(delayed.oneShot);
    EXPECT_FLOAT_EQ(delayed.delay, 0.3f);
    EXPECT_FLOAT_EQ(delayed.volume, 0.5f);
    const PlayedSound& music = mixer.played()[2];
    EXPECT_EQ(music.clip, "song");
    EXPECT_TRUE(music.music);
    EXPECT_EQ(music.frame, 3);
    // This empties the list that oneShot, delayed and music refer into, so none of them may be
    // used after it.
    mixer.ClearPlayed();
    EXPECT_TRUE(mixer.played().empty());
}

TEST_F(Headless, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float volume, scale, recorded;
    };
    // The third row shows that each factor is clamped before they are multiplied: 0.5 x 3 is 1.5,
    // which would be recorded as 1 if only the product were clamped, but the scale is held to 1
    // first and 0.5 comes out. NaN in either place counts as 0.
    for (Case k :
         {Case{2.f, 1.f, 1.f}, Case{-1.f, 1.f, 0.f}, Case{0.5f, 3.f, 0.5f}, Case{NAN, 1.f, 0.f}, Case{1.f, NAN, 0.f}}) {
        mixer.ClearPlayed();
        sfx->volume = k.volume;
        sfx->PlayOneShot(tap, k.scale);
        ASSERT_EQ(mixer.played().size(), 1u);
        EXPECT_FLOAT_EQ(mixer.played()[0].volume, k.recorded) << k.volume << " x " << k.scale;
    }
}

TEST_F(Headless, IsPlayingAndTimeFollowTheAudioClock) {
    sfx->clip = Tone("half", 0.5f);
    sfx->Play();
    EXPECT_TRUE(sfx->isPlaying()) << "playing as soon as asked";
    EXPECT_FLOAT_EQ(sfx->time(), 0.f);
    Run(10);  // 0.2 s of output
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_NEAR(sfx->time(), 0.2f, 1e-4f);
    // 26 frames of 960 are 24960 output frames, past the 24000 of the clip. A finished source
    // reads time 0, not its length.
    Run(16);  // 0.52 s: past the end
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_FLOAT_EQ(sfx->time(), 0.f);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(Headless, ALoopKeepsPlayingAndWrapsItsTime) {
    bgm->Play();
    Run(60);  // 1.2 s of a 1 s loop
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_NEAR(bgm->time(), 0.2f, 1e-3f);
    bgm->loop = false;  // reaches the voice at the end of the frame
    // The voice is 0.2 s into its second pass when the loop is turned off. It plays that pass out,
    // and 0.9 s more is enough to reach its end.
    Run(45);
    EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(Headless, DelaysCountAudioTimeNotGameTime) {
    w.time().timeScale = 0.f;  // a frozen game (the revive offer): sound goes on
    sfx->clip = tap;
    sfx->PlayDelayed(0.1f);
    Run(4);  // 0.08 s
    EXPECT_TRUE(sfx->isPlaying()) << "waiting out its delay counts as playing";
    // The clip's time stays at 0 until the delay is over, although the source already counts as
    // playing.
    EXPECT_FLOAT_EQ(sfx->time(), 0.f);
    Run(2);  // 0.12 s: 0.02 s into the clip
    EXPECT_NEAR(sfx->time(), 0.02f, 1e-4f);
}

TEST_F(Headless, ALaterPlayReplacesAWaitingOneAndOneShotsOverlap) {
    sfx->clip = song;
    sfx->PlayDelayed(0.5f);
    // The second call takes the place of the first, so the clip starts at 0.1 s and not also at
    // 0.5 s.
    sfx->PlayDelayed(0.1f);
    Run(1);
    EXPECT_EQ(mixer.activeVoices(), 1) << "one main clip per source";
    for (int i = 0; i < 3; ++i) sfx->PlayOneShot(tap);
    Run(1);
    // One main clip and three one-shots: one-shots take voices of their own and leave the main
    // clip alone.
    EXPECT_EQ(mixer.activeVoices(), 4);
    Run(10);  // 0.24 s: the one-shots are over, the main clip is 0.14 s in
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_NEAR(sfx->time(), 0.14f, 1e-3f);
}

TEST_F(Headless, PauseHoldsEverythingOfTheSourceAndStopEndsIt) {
    sfx->clip = song;
    sfx->Play();
    sfx->PlayOneShot(song);
    Run(5);
    sfx->Pause();
    Run(20);
    // A paused source is not playing, but its voices are kept: both still count as active below.
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_TRUE(sfx->isPaused());
    EXPECT_NEAR(sfx->time(), 0.1f, 1e-3f) << "held where it was paused";
    EXPECT_EQ(mixer.activeVoices(), 2);
    sfx->UnPause();
    Run(5);
    EXPECT_TRUE(sfx->isPlaying());
    EXPECT_NEAR(sfx->time(), 0.2f, 1e-3f);
    sfx->Stop();
    // isPlaying turns false within the call, while the voice count is read only after a frame has
    // run.
    EXPECT_FALSE(sfx->isPlaying());
    Run(1);
    EXPECT_EQ(mixer.activeVoices(), 0) << "the one-shot stops with the source";
}

TEST_F(Headless, PlayAfterPauseStartsAgainUnpaused) {
    sfx->clip = song;
    sfx->Play();
    Run(10);
    sfx->Pause();
    sfx->Play();
    EXPECT_FALSE(sfx->isPaused());
    Run(5);
    // Five frames from the clip's start give 0.1 s; carrying on from the pause would give 0.3 s.
    EXPECT_NEAR(sfx->time(), 0.1f, 1e-3f);
}

TEST_F(Headless, SetTimeMovesTheMainClip) {
    sfx->clip = song;
    sfx->Play();
    Run(1);
    sfx->SetTime(0.5f);
    Run(1);
    // The seek is in place before the next frame's 0.02 s is added, hence 0.52.
    EXPECT_NEAR(sfx->time(), 0.52f, 1e-3f);
}

TEST_F(Headless, MusicPausesApartFromTheEffects) {
    bgm->Play();
    sfx->clip = song;
    sfx->Play();
    Run(5);
    mixer.PauseMusic();
    EXPECT_TRUE(mixer.musicPaused());
    Run(10);
    EXPECT_NEAR(bgm->time(), 0.1f, 1e-3f);
    // The effect runs through all 15 frames, 0.3 s, while the music stands at its first five.
    EXPECT_NEAR(sfx->time(), 0.3f, 1e-3f);
    mixer.ResumeMusic();
    Run(5);
    EXPECT_NEAR(bgm->time(), 0.2f, 1e-3f);
}

TEST_F(Headless, TheAppGoingToTheBackgroundPausesTheMixUntilItComesBack) {
    bgm->Play();
    Run(5);
    // Lifecycle is one instance for the whole process, so each Pause here needs its Resume, or the
    // paused state would carry over into later tests.
    Lifecycle::instance().Pause();
    EXPECT_TRUE(mixer.paused());
    Run(20);
    EXPECT_NEAR(bgm->time(), 0.1f, 1e-3f);
    Lifecycle::instance().Resume();
    Run(5);
    EXPECT_NEAR(bgm->time(), 0.2f, 1e-3f);

    // A pause the game asked for is not undone by the app coming back.
    mixer.PauseAll();
    Lifecycle::instance().Pause();
    Lifecycle::instance().Resume();
    // The app's pause and the game's are kept apart: coming back ends only the first, and it takes
    // ResumeAll to end the second.
    EXPECT_TRUE(mixer.paused());
    Run(5);
    EXPECT_NEAR(bgm->time(), 0.2f, 1e-3f);
    mixer.ResumeAll();
    Run(5);
    EXPECT_NEAR(bgm->time(), 0.3f, 1e-3f);
}

TEST_F(Headless, DeactivatingOrDestroyingTheNodeStopsIt) {
    sfx->clip = song;
    sfx->Play();
    bgm->Play();
    Run(1);
    sfx->node().SetActive(false);
    EXPECT_FALSE(sfx->isPlaying());
    // bgm points into the node destroyed here, so from now on only the mixer is asked.
    w.Destroy(&bgm->node());
    Run(2);
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(Headless, SourceSlotsAreReusedAfterTheirNodesAreDestroyed) {
    // Many more short-lived sources over a session than the mixer has slots.
    for (int i = 0; i < 3 * Mixer::kMaxSources; ++i) {
        auto* s = w.CreateNode("arrow")->AddComponent<AudioSource>();
        s->PlayOneShot(tap);
        w.Destroy(&s->node());
        Run(1);
    }
    EXPECT_EQ(mixer.played().size(), static_cast<size_t>(3 * Mixer::kMaxSources));
}

TEST_F(Headless, VoicesComeBackOnceTheirSoundsEnd) {
    const long long before = Log::count();
    for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) sfx->PlayOneShot(tap);
    EXPECT_EQ(mixer.played().size(), static_cast<size_t>(Mixer::kMaxVoices)) << "the extra sounds are dropped";
    // Five sounds find no voice, yet the log grows by a single line.
    EXPECT_EQ(Log::count() - before, 1) << "and said once";
    Run(6);  // 0.12 s: all over
    sfx->PlayOneShot(tap);
    // Dropped sounds are never recorded, so the count goes up by just this one.
    EXPECT_EQ(mixer.played().size(), static_cast<size_t>(Mixer::kMaxVoices + 1));
}

TEST_F(Headless, PlayWithoutAClipWarnsOncePerNameAndPlaysNothing) {
    // Copies of one template share a name: the missing clip is said once for all of them.
    auto* copy = w.CreateNode("Arrow(Clone)")->AddComponent<AudioSource>();
    auto* other = w.CreateNode("Arrow(Clone)")->AddComponent<AudioSource>();
    const long long before = Log::count();
    copy->Play();
    copy->Play();
    other->Play();
    other->PlayOneShot(nullptr);
    copy->PlayOneShot(nullptr);
    EXPECT_TRUE(mixer.played().empty());
    EXPECT_FALSE(copy->isPlaying());
    // Five calls from two sources make two lines: repeats are held back by name and by kind of
    // call, not by source.
    EXPECT_EQ(Log::count() - before, 2) << "one line for Play, one for PlayOneShot";
}

TEST_F(Headless, AnEmptyClipEndsAtOnce) {
    sfx->clip = AudioClip::Silent("missing");
    sfx->Play();
    Run(1);
    EXPECT_FALSE(sfx->isPlaying());
    // The play is recorded even though the clip has no frames to sound.
    EXPECT_EQ(mixer.played().size(), 1u);
}

TEST_F(Headless, TheTraceRecordsSoundsWhenSomeoneListens) {
    // Turned on before the sound is played, as the events are read back from memory below.
    w.trace().KeepInMemory(true);
    sfx->volume = 0.5f;
    sfx->PlayOneShot(tap);
    auto events = w.trace().Of("sound");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields["clip"], "tap");
    EXPECT_EQ(events[0].fields["source"], "Sfx");
    EXPECT_EQ(events[0].fields["oneShot"], true);

    // A source that traces its sounds its own way plays them all the same, untraced.
    sfx->traced = false;
    sfx->PlayOneShot(tap);
    sfx->clip = tap;
    sfx->Play();
    EXPECT_EQ(w.trace().Of("sound").size(), 1u);
    // The traced one-shot, the untraced one and the untraced Play are all recorded; turning traced
    // off affects the trace alone.
    EXPECT_EQ(mixer.played().size(), 3u);
}

TEST(NoMixer, SourcesStaySilentWithoutAMixer) {
    World w;
    auto* s = w.CreateNode("Sfx")->AddComponent<AudioSource>();
    s->clip = AudioClip::Silent("x");
    s->Play();
    s->PlayOneShot(s->clip);
    s->Pause();
    s->Stop();
    w.Frame(kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.f);
}

TEST(NoMixer, AMixerDyingFirstLeavesItsSourcesSilentNotDangling) {
    World w;
    auto* s = w.CreateNode("Sfx")->AddComponent<AudioSource>();
    s->clip = AudioClip::Silent("x");
    NullMixer& mixer = w.AddService<NullMixer>();
    s->Play();
    // The mixer reference is dead after this line. The source has to notice the loss by itself,
    // since nothing in the test tells it.
    w.RemoveService(mixer);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // no mixer in the World now
    w.Frame(kDt);
    EXPECT_FALSE(s->isPlaying());
}

// The null mixer moves the voices' clocks without mixing; the offline mixer mixes. Whatever the clips' rates,
// loops, delays, pauses and seeks, both must tell the game the same thing on every frame.
TEST(NullMixerClock, EveryFrameReadsAsTheMixingMixerDoes) {
    // One World with its mixer and six sources. w is declared before mixer because the constructor
    // passes it to add, which puts the wanted mixer into it; the return type lets an OfflineMixer
    // be handled as a NullMixer.
    struct Side {
        World w;
        NullMixer& mixer;
        std::vector<AudioSource*> sources;
        explicit Side(NullMixer& (*add)(World&)) : mixer(add(w)) {
            for (const char* name : {"loop48", "once44", "loop24", "delayed", "music", "edge"})
                sources.push_back(w.CreateNode(name)->AddComponent<AudioSource>());
        }
    };
    auto clip = [](const char* name, int rate, float seconds) {
        return std::make_shared<AudioClip>(name, rate, 1,
                                           std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
    };
    // The rates differ from the 48 kHz output on purpose, so that positions fall between samples
    // for some clips. Both sides share the same clip objects.
    const AudioClipPtr clips[] = {clip("a", 48000, 0.25f), clip("b", 44100, 0.3f), clip("c", 24000, 0.2f),
                                  clip("d", 44100, 0.15f), clip("e", 48000, 0.4f),
                                  clip("f", 48000, 0.015625f)};  // 750 frames: some frames end right at its end
    Side quiet([](World& w) -> NullMixer& { return w.AddService<NullMixer>(); });
    Side mixing([](World& w) -> NullMixer& { return w.AddService<OfflineMixer>(); });
    for (Side* side : {&quiet, &mixing}) {
        for (size_t i = 0; i < side->sources.size(); ++i) side->sources[i]->clip = clips[i];
        // Sources 1 and 3 play once; the other four loop.
        side->sources[0]->loop = side->sources[2]->loop = side->sources[4]->loop = side->sources[5]->loop = true;
        side->sources[4]->music = true;
    }
    // Frame -> what happens then, to both sides alike.
    auto act = [](Side& s, int frame) {
        switch (frame) {
            case 0: for (int i : {0, 1, 2, 4, 5}) s.sources[i]->Play(); s.sources[3]->PlayDelayed(0.37f); break;
            case 9: s.sources[1]->PlayOneShot(s.sources[3]->clip, 0.5f); break;
            case 14: s.sources[0]->Pause(); s.mixer.PauseMusic(); break;
            case 22: s.sources[0]->UnPause(); s.sources[2]->SetTime(0.13f); break;
            // 0.3999 s into a 0.4 s loop is about five samples before its end, so the wrap comes
            // in the very next frame.
            case 30: s.mixer.ResumeMusic(); s.sources[4]->SetTime(0.3999f); break;
            // The loop is turned off just before everything is paused, so that change has to come
            // through the pause on both sides.
            case 41: s.sources[2]->loop = false; s.mixer.PauseAll(); break;
            case 47: s.mixer.ResumeAll(); s.sources[1]->Play(); break;
            default: break;
        }
    };
    // Uneven frames, as a real run has; whole multiples of 1/64 s too, which land the edge loop on its end.
    const float dts[] = {1.f / 64.f, 0.0173f, 1.f / 32.f, 1.f / 60.f, 3.f / 64.f, 0.0011f};
    for (int frame = 0; frame < 90; ++frame) {
        act(quiet, frame);
        act(mixing, frame);
        const float dt = dts[frame % 6];
        quiet.w.Frame(dt);
        mixing.w.Frame(dt);
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // Compared first: if the output clocks differed, each later mismatch would only follow
        // from that.
        ASSERT_EQ(quiet.mixer.outputFrames(), mixing.mixer.outputFrames());
        ASSERT_EQ(quiet.mixer.activeVoices(), mixing.mixer.activeVoices());
        for (size_t i = 0; i < quiet.sources.size(); ++i) {
            ASSERT_EQ(quiet.sources[i]->isPlaying(), mixing.sources[i]->isPlaying()) << quiet.sources[i]->node().name;
            // Compared exactly, not within a tolerance, so both mixers must reach the very same
            // position at every step, wraps and seeks included.
            ASSERT_EQ(quiet.sources[i]->time(), mixing.sources[i]->time()) << quiet.sources[i]->node().name;
        }
    }
    // Guards the comparison itself: equal clocks would prove little if this side had produced no
    // output. The cast is valid because this side was built with an OfflineMixer.
    EXPECT_FALSE(static_cast<const OfflineMixer&>(mixing.mixer).output().empty()) << "the offline mixer mixed";
}
