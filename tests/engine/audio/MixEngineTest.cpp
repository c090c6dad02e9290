// The real-time mix: exact delays, overlapping voices, pauses, volumes, resampling, the limiter, and no
// allocation on the audio thread.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixEngine.h"
#include "tests/support/AllocationCount.h"

using namespace engine;

namespace {

// Pushes clips of known samples through a MixEngine and checks the exact output and the voice
// states. Each request becomes a MixCommand that is staged and published straight away; Render
// then appends the stereo frames it gets to out, which Left and FirstSound index by absolute
// output frame. A command therefore takes effect at the number of frames rendered so far, and the
// expected positions are worked out from that. Constant clips turn each expected sample into a
// plain sum or product of volumes.
constexpr int kRate = 48000;
using K = MixCommand::Kind;

// The tests that compare exactly use values such as 0.25 and 0.5, which are whole 16-bit steps and
// so come back from the clip unrounded.
AudioClipPtr Constant(float value, uint32_t frames, int rate = kRate) {
    return std::make_shared<AudioClip>("dc", rate, 1, std::vector<float>(frames, value));
}

// The engine with helpers to drive it the way Mixer does; one per case in the table tests.
struct Rig {
    MixEngine mix{kRate};
    std::vector<float> out;           // everything rendered, interleaved stereo
    std::vector<AudioClipPtr> clips;  // the engine reads clips by pointer: keep them alive, as Mixer does

    // Each command is a batch of its own, in place before the next Render. A failed ASSERT_TRUE
    // returns from this helper only: the command is not published, but the calling test goes on.
    void Send(MixCommand c) {
        ASSERT_TRUE(mix.Stage(c));
        mix.Publish();
    }
    // The caller picks the voice number; nothing here checks that it is free. The command carries
    // a bare clip pointer, so the clip is stored in clips before the command goes out.
    void Play(int voice, int source, const AudioClipPtr& clip, uint32_t delay = 0, float gain = 1.f,
              bool oneShot = true) {
        clips.push_back(clip);
        mix.MarkQueued(voice);
        MixCommand c;
        c.kind = K::Play;
        c.voice = static_cast<uint16_t>(voice);
        c.source = static_cast<uint16_t>(source);
        c.clip = clip.get();
        c.frames = delay;
        c.gain = gain;
        c.oneShot = oneShot;
        Send(c);
    }
    void Source(int source, float volume, bool loop = false, bool music = false, bool mute = false) {
        MixCommand c;
        c.kind = K::SourceParams;
        c.source = static_cast<uint16_t>(source);
        c.gain = volume;
        c.loop = loop;
        c.music = music;
        c.mute = mute;
        Send(c);
    }
    void Simple(K kind, int source = 0) {
        MixCommand c;
        c.kind = kind;
        c.source = static_cast<uint16_t>(source);
        Send(c);
    }
    // Renders in blocks of chunk frames with a shorter last one: 12200 frames in blocks of 333 are
    // 36 full blocks and one of 212. Only the 2 * n floats just written are copied, since the rest
    // of the buffer still holds the block before.
    void Render(int frames, int chunk = 512) {
        std::vector<float> buffer(static_cast<size_t>(chunk) * 2);
        for (int done = 0; done < frames;) {
            const int n = std::min(chunk, frames - done);
            mix.Render(buffer.data(), n);
            out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * n);
            done += n;
        }
    }
    // An index past what was rendered throws from at(), so a wrong frame number fails the test
    // instead of reading stray memory.
    float Left(size_t frame) const { return out.at(2 * frame); }
    // Returns an absolute frame number, also when the search starts at from, and -1 if both
    // channels are exactly 0 up to the end of what was rendered.
    long FirstSound(size_t from = 0) const {
        for (size_t f = from; 2 * f < out.size(); ++f)
            if (out[2 * f] != 0.f || out[2 * f + 1] != 0.f) return static_cast<long>(f);
        return -1;
    }
};

// The fixture is itself a Rig, so tests call the helpers directly. The table test makes a new Rig
// for each case, because frame counts and voices carry over within one.
struct Mix : Rig, ::testing::Test {};

}  // namespace

TEST_F(Mix, DelayLandsOnTheExactOutputFrameWhateverTheBufferSize) {
    struct Case {
        uint32_t delay;
        int chunk;
    };
    // Delays of 511, 512 and 513 fall on the last frame of the first buffer and the first two of
    // the second. A delay of 12000 starts 224 frames into a 512-frame buffer but 12 frames into a
    // 333-frame one, and must land on the same output frame.
    for (Case k : {Case{0, 512}, Case{1, 512}, Case{511, 512}, Case{512, 512}, Case{513, 512}, Case{12000, 512},
                   Case{12000, 333}, Case{700, 1}}) {
        Rig m;
        auto clip = Constant(0.5f, 100);
        m.Play(0, 0, clip, k.delay);
        m.Render(static_cast<int>(k.delay) + 200, k.chunk);
        EXPECT_EQ(m.FirstSound(), static_cast<long>(k.delay)) << "delay " << k.delay << " chunk " << k.chunk;
        EXPECT_FLOAT_EQ(m.Left(k.delay), 0.5f);
        EXPECT_EQ(m.FirstSound(k.delay + 100), -1) << "the clip is 100 frames long";
    }
}

TEST_F(Mix, OverlappingVoicesAddUpAndStopApart) {
    auto clip = Constant(0.25f, 4000);
    Play(0, 0, clip);
    Play(1, 0, clip);
    Render(1000);
    EXPECT_FLOAT_EQ(Left(999), 0.5f);
    MixCommand stop;
    stop.kind = K::StopVoice;
    stop.voice = 0;
    Send(stop);
    Render(1000);
    // The stop goes out at frame 1000 and the check is at the end of the next block, so the test
    // sets no rule for how fast a stopped voice falls silent.
    EXPECT_FLOAT_EQ(Left(1999), 0.25f);
    EXPECT_EQ(mix.voiceState(0), VoiceState::Finished);
    EXPECT_EQ(mix.voiceState(1), VoiceState::Playing);
}

TEST_F(Mix, AOneTimeClipEndsAndALoopWrapsAround) {
    auto clip = Constant(0.25f, 1000);
    Source(1, 1.f, /*loop=*/true);
    Play(0, 0, clip);
    // The source's loop flag reaches only voices that are not one-shots, so oneShot has to be
    // false here for the clip to wrap.
    Play(1, 1, clip, 0, 1.f, /*oneShot=*/false);
    Render(2500);
    EXPECT_EQ(mix.voiceState(0), VoiceState::Finished);
    EXPECT_FLOAT_EQ(Left(999), 0.5f);
    EXPECT_FLOAT_EQ(Left(1000), 0.25f) << "only the loop after the first clip ends";
    EXPECT_FLOAT_EQ(Left(2499), 0.25f);
    EXPECT_EQ(mix.voiceState(1), VoiceState::Playing);
    // 2500 frames are two passes of 1000 and 500 of a third; the position counts within the pass.
    EXPECT_EQ(mix.voicePosition(1), 500u);
    EXPECT_EQ(mix.framesRendered(), 2500);
}

TEST_F(Mix, OneShotsNeverLoopEvenOnALoopingSource) {
    Source(0, 1.f, /*loop=*/true);
    Play(0, 0, Constant(0.5f, 100));
    Render(300);
    // If the source's loop flag applied to the one-shot, the clip would sound again at frame 100.
    EXPECT_EQ(FirstSound(100), -1);
    EXPECT_EQ(mix.voiceState(0), VoiceState::Finished);
}

TEST_F(Mix, APausedSourceHoldsItsDelay) {
    Play(0, 0, Constant(0.5f, 100), 1000);
    Render(500);
    Simple(K::PauseSource);
    Render(2000);
    Simple(K::UnPauseSource);
    Render(1000);
    // 500 frames of the delay pass before the pause, 2000 go by while it is held, and the
    // remaining 500 run after it: the first sound is at 3000.
    EXPECT_EQ(FirstSound(), 500 + 2000 + 500);
}

TEST_F(Mix, PausingMusicHoldsOnlyTheMusic) {
    Source(0, 1.f, true, /*music=*/true);
    Source(1, 1.f, true, /*music=*/false);
    Play(0, 0, Constant(0.5f, 1000), 0, 1.f, false);
    Play(1, 1, Constant(0.25f, 1000), 0, 1.f, false);
    Render(100);
    Simple(K::PauseMusic);
    Render(100);
    EXPECT_FLOAT_EQ(Left(99), 0.75f);
    EXPECT_FLOAT_EQ(Left(199), 0.25f);
    EXPECT_EQ(mix.voicePosition(0), 100u) << "the music keeps its place";
    Simple(K::ResumeMusic);
    Render(1);
    // Frame 200 is the first one after the resume, so the music is back at full level at once.
    EXPECT_FLOAT_EQ(Left(200), 0.75f);
}

TEST_F(Mix, PauseAllSilencesAndHoldsEverything) {
    Play(0, 0, Constant(0.5f, 1000));
    Render(100);
    Simple(K::PauseAll);
    Render(500);
    EXPECT_EQ(FirstSound(100), -1);
    EXPECT_EQ(mix.voicePosition(0), 100u);
    Simple(K::ResumeAll);
    Render(1);
    // Output frame 600 is the first after 100 played and 500 held frames.
    EXPECT_FLOAT_EQ(Left(600), 0.5f);
}

TEST_F(Mix, SourceVolumeMuteAndMasterApplyToPlayingVoices) {
    Play(0, 0, Constant(0.5f, 10000), 0, /*gain=*/0.5f);
    Render(10);
    EXPECT_FLOAT_EQ(Left(9), 0.25f);
    // A SourceParams command carries the whole set, so settings left out here go back to their
    // defaults, not to what they were before.
    Source(0, 0.5f);
    Render(10);
    EXPECT_FLOAT_EQ(Left(19), 0.125f);
    MixCommand master;
    master.kind = K::MasterVolume;
    master.gain = 0.5f;
    Send(master);
    Render(10);
    // The factors multiply: clip 0.5, voice gain 0.5, source volume 0.5 and master 0.5 make
    // 0.0625.
    EXPECT_FLOAT_EQ(Left(29), 0.0625f);
    Source(0, 0.5f, false, false, /*mute=*/true);
    Render(10);
    EXPECT_FLOAT_EQ(Left(39), 0.f);
    EXPECT_EQ(mix.voicePosition(0), 40u) << "a muted voice keeps moving";
}

TEST_F(Mix, StopSourceEndsAllItsVoicesOnly) {
    auto clip = Constant(0.25f, 10000);
    Play(0, 0, clip);
    Play(1, 0, clip);
    Play(2, 1, clip);
    Render(10);
    Simple(K::StopSource, 0);
    Render(10);
    EXPECT_EQ(mix.voiceState(0), VoiceState::Finished);
    EXPECT_EQ(mix.voiceState(1), VoiceState::Finished);
    EXPECT_EQ(mix.voiceState(2), VoiceState::Playing);
    EXPECT_FLOAT_EQ(Left(19), 0.25f);
}

TEST_F(Mix, AClipAtAnotherRateIsResampledToItsTrueLength) {
    // 1200 frames at 24 kHz last 50 ms: 2400 output frames; a ramp stays a ramp. Its steps are whole 16-bit
    // steps, so the clip holds it exactly.
    std::vector<float> ramp(1200);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 2048.f;
    auto clip = std::make_shared<AudioClip>("ramp", 24000, 1, ramp);
    Play(0, 0, clip, 0, 1.f);
    Render(3000);
    // At half the output rate, output frame 1 falls at clip position 0.5, between 0 and 1/2048.
    // Output frame 1200 falls on clip frame 600 in the same way.
    EXPECT_NEAR(Left(1), 0.5f / 2048.f, 1e-6f) << "halfway between the first two samples";
    EXPECT_NEAR(Left(1200), 600.f / 2048.f, 1e-5f);
    // Output frame 2399 falls at clip position 1199.5, past the last sample, and still has to
    // sound.
    EXPECT_NE(Left(2399), 0.f);
    EXPECT_EQ(FirstSound(2400), -1);
}

TEST_F(Mix, StereoClipsKeepTheirChannels) {
    auto clip = std::make_shared<AudioClip>("lr", kRate, 2, std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f});
    Play(0, 0, clip);
    Render(2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f}));
}

TEST_F(Mix, TheLimiterTamesAPileUpAndLeavesASingleSoundAlone) {
    auto clip = Constant(0.75f, kRate);
    Play(0, 0, clip);
    Render(1000);
    EXPECT_FLOAT_EQ(Left(999), 0.75f) << "one sound under the threshold passes unchanged";
    // Twelve voices of 0.75 would add up to 9. The clip lasts 48000 frames, so all of them still
    // sound at frame 4999.
    for (int v = 1; v < 12; ++v) Play(v, 0, clip);
    Render(4000);
    float loudest = 0.f;
    // The scan covers the first frames of the pile-up too, so the limiter may not overshoot while
    // it reacts.
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    EXPECT_LE(loudest, 0.9f + 1e-6f);
    EXPECT_GT(Left(4999), 0.85f) << "turned down to the threshold, not to silence";
}

TEST_F(Mix, DamagedCommandsAreIgnored) {
    MixCommand c;
    c.kind = K::Play;
    c.voice = MixEngine::kMaxVoices;  // out of range
    c.clip = nullptr;
    // Send asserts that Stage accepts the command, so a damaged one has to be dropped later
    // without a sound.
    Send(c);
    c.voice = 0;
    c.source = MixEngine::kMaxSources;
    Send(c);
    Play(1, 0, AudioClip::Silent("nothing"));
    Render(10);
    EXPECT_EQ(FirstSound(), -1);
    EXPECT_EQ(mix.voiceState(1), VoiceState::Finished) << "an empty clip ends at once";
}

TEST_F(Mix, RenderAllocatesNothing) {
    auto clip = Constant(0.1f, 2000);
    Source(1, 1.f, true, true);
    for (int v = 0; v < MixEngine::kMaxVoices; ++v) Play(v, v % 2, clip, static_cast<uint32_t>(v * 10), 1.f, v % 2);
    std::vector<float> buffer(1024 * 2);
    testsupport::CountAllocations allocations;
    // Renders into a buffer made before the count starts, since Rig::Render would allocate while
    // growing out. The first pass also takes in the commands still waiting.
    for (int i = 0; i < 20; ++i) mix.Render(buffer.data(), 1024);
    EXPECT_EQ(allocations.count(), 0);
}

TEST(MixEngineThread, RenderPromisesNotToThrowIntoTheAudioThread) {
    // The device callback runs it from C on the audio thread, where an exception cannot be caught.
    EXPECT_TRUE(noexcept(std::declval<MixEngine&>().Render(nullptr, 0)));
}

// A clip handed out before its sound is made plays silence for as long as it would sound, its clock running
// as if it played, and sounds from where it has got to once it is made.
TEST_F(Mix, AClipStillBeingMadeIsSilentWithItsClockRunningThenSoundsWhereItIs) {
    auto pending = AudioClip::Pending("later", kRate, 1, 3000);
    EXPECT_FALSE(pending->made());
    EXPECT_FLOAT_EQ(pending->length(), 3000.f / kRate);
    Play(0, 0, pending);
    Render(1000);
    EXPECT_EQ(FirstSound(), -1);
    EXPECT_EQ(mix.voicePosition(0), 1000u);
    AudioClip::Complete(*pending, Constant(0.5f, 3000));
    ASSERT_TRUE(pending->made());
    Render(3000);
    // Frames 1000 to 2999 sound and the last 1000 rendered are silent, so completing the clip
    // neither restarts nor lengthens it.
    EXPECT_EQ(FirstSound(), 1000) << "the rest of the clip, from where its clock had got to";
    EXPECT_EQ(FirstSound(3000), -1);
    EXPECT_EQ(mix.voiceState(0), VoiceState::Finished);

    // Made at another length than promised: the promise holds, in silence.
    auto wrong = AudioClip::Pending("wrong", kRate, 1, 100);
    AudioClip::Complete(*wrong, Constant(0.5f, 99));
    EXPECT_TRUE(wrong->made());
    EXPECT_EQ(wrong->Floats(), std::vector<float>(100, 0.f));
}
