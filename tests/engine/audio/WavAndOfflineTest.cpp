// What a listener gets: a WAV file written from a clip reads back as that clip, and the offline mixer keeps
// exactly what the device would have been sent (source volume, one-shots added, limiter on top).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineMixer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavWriter.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "tests/support/TestSupport.h"

using namespace engine;

TEST(WavWriter, AClipWrittenReadsBackTheSame) {
    testsupport::TempFolder folder;
    auto tone = SynthesizeClip("tone", 0.1f, [](double t) { return synth::Sine(440, t); });
    const auto file = folder.path() / "tone.wav";
    ASSERT_TRUE(SaveWav(file, *tone));
    auto back = AudioClip::LoadFile(file, "tone");
    ASSERT_EQ(back->frames(), tone->frames());
    EXPECT_EQ(back->sampleRate(), tone->sampleRate());
    EXPECT_EQ(back->channels(), 1);
    EXPECT_EQ(back->Floats(), tone->Floats()) << "a clip is written as it is held, in 16 bits";

    const float stereo[] = {2.f, -2.f, NAN, 0.5f};  // out of range and damaged samples are clamped and zeroed
    ASSERT_TRUE(SaveWav(folder.path() / "st.wav", 48000, 2, stereo));
    auto st = AudioClip::LoadFile(folder.path() / "st.wav", "st");
    ASSERT_EQ(st->channels(), 2);
    const std::vector<float> s = st->Floats();
    EXPECT_NEAR(s[0], 1.f, 1e-4f);
    EXPECT_NEAR(s[1], -1.f, 1e-4f);
    EXPECT_EQ(s[2], 0.f);

    Log::SetEcho(false);
    EXPECT_FALSE(SaveWav(folder.path() / "no" / "such" / "folder.wav", *tone));
    EXPECT_FALSE(SaveWav(folder.path() / "bad.wav", 48000, 3, stereo));
    Log::SetEcho(true);
}

TEST(OfflineMixer, KeepsWhatItMixes) {
    World w;
    auto& mixer = w.AddService<OfflineMixer>();
    auto* source = w.CreateNode("Sfx")->AddComponent<AudioSource>();
    source->volume = 0.5f;
    auto dc = std::make_shared<AudioClip>("dc", 48000, 1, std::vector<float>(4800, 0.375f));
    source->PlayOneShot(dc);
    source->PlayOneShot(dc);
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);  // 0.2 s: the 0.1 s clips and silence after them
    const auto& out = mixer.output();
    ASSERT_NEAR(out.size(), 2.0 * 9600, 4.0) << "0.2 s of stereo (up to a frame of float rounding)";
    EXPECT_NEAR(out[2 * 100], 0.375f, 1e-6f) << "two one-shots at half volume add up";
    EXPECT_NEAR(out[2 * 100 + 1], 0.375f, 1e-6f) << "mono reaches both sides";
    EXPECT_EQ(out[2 * 6000], 0.f) << "after the clips";
    EXPECT_EQ(mixer.played().size(), 2u);
    mixer.ClearOutput();
    EXPECT_TRUE(mixer.output().empty());
}
