// The feedback's sounds as a listener would judge them, measured: each clip clean at both ends, short,
// within its level and heard on a phone's small speaker (most of its energy above 300 Hz); and the first
// level's throw mixed offline as the bot plays it: from the throw to the fireworks the wait for the next
// sound effect is never longer than a second, and nothing clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/AnimationService.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineMixer.h"
#include "engine/audio/Synth.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"
#include "tests/game/GameTestKit.h"
#include "tools/sounds/Spectrogram.h"
#include "tools/sounds/ThrowMoment.h"

TEST(FeedbackSounds, EveryClipIsCleanShortWithinItsLevelAndHeardOnASmallSpeaker) {
    const std::vector<FeedbackSounds::Clip> all = FeedbackSounds::Get().All();
    ASSERT_EQ(all.size(), 17u);
    std::set<std::string> names;
    for (const auto& clip : GameSounds::Get().All()) names.insert(clip->name());
    for (const auto& clip : all) {
        ASSERT_NE(clip, nullptr);
        const std::string& name = clip->name();
        EXPECT_TRUE(names.insert(name).second) << name << ": a name of its own";
        EXPECT_EQ(clip->sampleRate(), engine::Mixer::kOutputRate) << name;
        EXPECT_LE(clip->peak(), engine::synth::kPeak) << name << ": under the game's own effects' headroom";
        EXPECT_GT(clip->peak(), 0.1f) << name << ": audible";
        EXPECT_LT(clip->length(), 3.f) << name << ": short";
        EXPECT_GT(ShareAbove(*clip, 300), 0.7) << name << ": most of it above 300 Hz";
        if (clip == FeedbackSounds::Get().shieldSpin) continue;  // a loop: its ends meet instead
        const std::vector<float> s = clip->Floats();
        EXPECT_LT(std::abs(s.front()), 0.01f) << name << ": starts from silence";
        EXPECT_LT(std::abs(s.back()), 0.001f) << name << ": ends in silence, no click";
    }
    const std::vector<float> spin = FeedbackSounds::Get().shieldSpin->Floats();
    float largest = 0;
    for (size_t i = 1; i < spin.size(); ++i) largest = std::max(largest, std::abs(spin[i] - spin[i - 1]));
    EXPECT_LE(std::abs(spin.front() - spin.back()), largest) << "the flight's whirr loops without a seam";
}

TEST(FeedbackSounds, FromTheThrowToTheFireworksASoundIsNeverMoreThanASecondAwayAndNothingClips) {
    testkit::GameWorld g;
    engine::World& w = *g.world;
    w.random().Seed(1);
    w.AddService<engine::PhysicsWorld>();
    w.AddService<engine::AnimationService>(w);
    w.AddService<engine::ParticleService>(w);
    w.AddService<engine::ui::UiSystem>(w);
    auto& mixer = w.AddService<engine::OfflineMixer>();
    g.Boot();
    const ThrowMix mix = PlayThrow(w, mixer);
    w.Shutdown();
    ASSERT_TRUE(mix.found()) << "the bot threw and the fireworks went off";
    const double rate = engine::Mixer::kOutputRate;
    EXPECT_GT((mix.fireworksAt - mix.throwAt) / rate, 3.0) << "the whole way: flight, fall, the camera, the run";
    EXPECT_LT(LongestQuiet(mix, 0.01f), 1.0) << "no stretch of more than a second without an effect (-40 dB)";
    float peak = 0;
    for (size_t i = 2 * mix.throwAt; i < mix.stereo.size(); ++i) peak = std::max(peak, std::abs(mix.stereo[i]));
    EXPECT_LE(peak, engine::Limiter(48000).threshold() + 1e-6f) << "under the mix's ceiling";
    EXPECT_LT(peak, 1.f) << "no clipped sample";
}
