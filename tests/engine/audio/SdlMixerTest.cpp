// The mixer on a real SDL device: the disk driver writes the output to a file as fast as it can, and the
// tests read the samples back. Everything is measured in samples, relative to other sounds in the same
// file, never in wall time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = Mixer::kOutputRate;

// A stereo square wave on one side only (its samples are never 0, so every frame of it is audible).
AudioClipPtr OneSided(std::string name, bool left, float seconds) {
    const auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> samples(2 * frames, 0.f);
    for (size_t f = 0; f < frames; ++f) samples[2 * f + (left ? 0 : 1)] = 0.4f * synth::Square(220, double(f) / kRate);
    return std::make_shared<AudioClip>(std::move(name), kRate, 2, std::move(samples));
}

struct Output {
    std::vector<float> samples;  // interleaved stereo
    size_t frames() const { return samples.size() / 2; }
    bool Audible(size_t frame, int channel) const { return samples[2 * frame + channel] != 0.f; }
    long First(int channel, size_t from = 0) const {
        for (size_t f = from; f < frames(); ++f)
            if (Audible(f, channel)) return static_cast<long>(f);
        return -1;
    }
    long Last(int channel) const {
        for (size_t f = frames(); f-- > 0;)
            if (Audible(f, channel)) return static_cast<long>(f);
        return -1;
    }
};

struct Disk : ::testing::Test {
    fs::path file = fs::temp_directory_path() / ("bulwark-disk-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    World w;
    Mixer* mixer = nullptr;

    void SetUp() override {
        Log::SetEcho(false);
        // Read when SDL's audio starts, that is inside CreateSdl.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        std::unique_ptr<Mixer> made = Mixer::CreateSdl();
        ASSERT_TRUE(made) << "the disk driver should always open";
        mixer = &w.AddService(std::move(made));
    }
    void TearDown() override {
        if (mixer) w.RemoveService(*mixer);
        mixer = nullptr;
        fs::remove(file);
        Log::SetEcho(true);
    }
    AudioSource* Source(const char* name) { return w.CreateNode(name)->AddComponent<AudioSource>(); }

    /// Lets the audio thread produce `frames` more frames than it had, plus one buffer in which the last
    /// frame's sounds may still have been waiting. The deadline only guards against a hung device.
    void Play(long frames) {
        const int64_t target = mixer->outputFrames() + 4096 + frames;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (mixer->outputFrames() < target) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the disk device stopped producing";
            std::this_thread::yield();
        }
    }
    /// Closes the device (which flushes the file) and reads what it wrote.
    Output Close() {
        w.RemoveService(*mixer);
        mixer = nullptr;
        Output out;
        std::ifstream in(file, std::ios::binary);
        in.seekg(0, std::ios::end);
        out.samples.resize(static_cast<size_t>(in.tellg()) / sizeof(float));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(out.samples.data()), static_cast<std::streamsize>(out.samples.size() * 4));
        return out;
    }
};

}  // namespace

TEST_F(Disk, APlayedClipIsHeardForExactlyItsLength) {
    auto* sfx = Source("Sfx");
    sfx->clip = std::make_shared<AudioClip>("tone", kRate, 1, std::vector<float>(4800, 0.5f));
    sfx->Play();
    w.Frame(0.02f);
    Play(9600);
    Output out = Close();
    const long first = out.First(0);
    ASSERT_GE(first, 0) << "nothing was heard";
    EXPECT_EQ(out.Last(0) - first + 1, 4800);
    EXPECT_EQ(out.Last(1) - out.First(1) + 1, 4800) << "a mono clip sounds on both sides";
    EXPECT_FLOAT_EQ(out.samples[2 * first], 0.5f);
}

TEST_F(Disk, ADelayedClipStartsItsDelayAfterAnImmediateOne) {
    auto* now = Source("Now");
    auto* later = Source("Later");
    now->clip = OneSided("left", true, 0.1f);
    later->clip = OneSided("right", false, 0.1f);
    now->Play();
    later->PlayDelayed(0.25f);
    w.Frame(0.02f);  // both reach the device in one batch
    Play(kRate / 4 + 4800);
    Output out = Close();
    ASSERT_GE(out.First(0), 0);
    ASSERT_GE(out.First(1), 0) << "the delayed clip never sounded";
    EXPECT_EQ(out.First(1) - out.First(0), kRate / 4);
}

TEST_F(Disk, TwoOverlappingOneShotsBothSound) {
    auto* sfx = Source("Sfx");
    sfx->PlayOneShot(OneSided("left", true, 0.1f));
    sfx->PlayOneShot(OneSided("right", false, 0.1f));
    w.Frame(0.02f);
    Play(4800);
    Output out = Close();
    ASSERT_GE(out.First(0), 0);
    EXPECT_EQ(out.First(1), out.First(0)) << "they start together";
    EXPECT_EQ(out.Last(0) - out.First(0) + 1, 4800);
    EXPECT_EQ(out.Last(1) - out.First(1) + 1, 4800) << "the second did not cut the first";
}

TEST_F(Disk, PausingTheMusicSilencesItAndLeavesTheEffects) {
    auto* bgm = Source("Bgm");
    auto* sfx = Source("Sfx");
    bgm->clip = OneSided("music", true, 0.05f);
    bgm->loop = bgm->music = true;
    sfx->clip = OneSided("hum", false, 0.05f);
    sfx->loop = true;
    bgm->Play();
    sfx->Play();
    w.Frame(0.02f);
    Play(4800);
    mixer->PauseMusic();
    Play(4800);
    Output out = Close();
    const long musicStart = out.First(0);
    ASSERT_GE(musicStart, 0) << "the music never sounded";
    const long musicEnd = out.Last(0);
    EXPECT_GE(musicEnd - musicStart, 4800) << "it played until paused";
    EXPECT_GE(out.Last(1) - musicEnd, 4800) << "the effects went on after the music stopped";
}

TEST(DiskDriver, NoDeviceGivesNoMixerAndALogLine) {
    Log::SetEcho(false);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const long long before = Log::count();
    EXPECT_EQ(Mixer::CreateSdl(), nullptr);
    EXPECT_EQ(Log::count() - before, 1);
    Log::SetEcho(true);
}
