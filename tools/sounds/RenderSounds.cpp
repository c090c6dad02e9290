// render_sounds [DIR]: writes every clip the game makes to DIR (default "sounds") as a WAV file with a PNG of
// its spectrum (the feedback's clips too), the music loop played twice over (to hear its seam), a mix of the
// busiest moment of a level through the real audio manager and mixer, and the effects of the first level's
// throw as the bot plays it, from the throw to the fireworks. Prints each clip's length, levels and share of
// energy above 300 Hz, and the throw's longest silence and peak.
//
//   cmake --build build/release --target render_sounds && ./build/release/tools/sounds/render_sounds sounds
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/OfflineMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/content/AudioBuilder.h"
#include "engine/anim/AnimationService.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/res/Resources.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
#include "game/Boot.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"
#include "tools/sounds/BusiestMoment.h"
#include "tools/sounds/Spectrogram.h"
#include "tools/sounds/ThrowMoment.h"

namespace fs = std::filesystem;

namespace {

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

void PrintLevels(const engine::AudioClip& clip) {
    double energy = 0, moves = 0;
    const std::vector<float> s = clip.Floats();
    for (size_t i = 0; i < s.size(); ++i) {
        energy += s[i] * s[i];
        if (i > 0) moves += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    const double rms = std::sqrt(energy / std::max<size_t>(1, s.size()));
    // The frequency of a sine with the same ratio of slope to level: a rough measure of brightness.
    const double bright = std::sqrt(moves / std::max(energy, 1e-12)) * clip.sampleRate() / (2 * 3.14159265);
    std::printf("%-20s %6.2f s  peak %6.1f dB (%.3f)  rms %6.1f dB (%.3f)  brightness %6.0f Hz  above 300 Hz %3.0f%%\n",
                clip.name().c_str(), clip.length(), Db(clip.peak()), clip.peak(), Db(rms), rms, bright,
                100 * ShareAbove(clip, 300));
}

// The busiest moment (BusiestMoment.h), half a second into the music, mixed.
std::vector<float> BusiestMix() {
    engine::World world;
    auto& mixer = world.AddService<engine::OfflineMixer>();
    AudioManager* audio = AudioBuilder::Build(*world.CreateNode("AudioManager"));
    const float dt = 1.f / 60;
    for (int i = 0; i < 30; ++i) world.Frame(dt);
    PlayBusiestMoment(*audio, [&] { world.Frame(dt); });
    for (int i = 0; i < 180; ++i) world.Frame(dt);
    std::vector<float> out = mixer.output();
    world.Shutdown();
    return out;
}

// The first level's throw as the bot plays it, in a fresh store of its own, with the packaged game.
ThrowMix ThrowOfTheFirstLevel(const fs::path& dir) {
    const fs::path store = dir / "throw-store";
    std::unique_ptr<engine::Store> prefs = engine::Store::Open(store);
    engine::Resources resources(BULWARK_ASSETS_DIR);
    ThrowMix mix;
    {
        engine::World world;
        world.SetStore(prefs.get());
        world.SetResources(&resources);
        world.trace().KeepInMemory(true);
        world.random().Seed(1);
        world.AddService<engine::PhysicsWorld>();
        world.AddService<engine::AnimationService>(world);
        world.AddService<engine::ParticleService>(world);
        world.AddService<engine::ui::UiSystem>(world);
        auto& mixer = world.AddService<engine::OfflineMixer>();
        game::BootOptions boot;
        boot.dataFolder = store.string();
        if (game::Boot(world, boot)) mix = PlayThrow(world, mixer, 150);
        world.Shutdown();
    }
    prefs.reset();
    std::error_code ignored;
    fs::remove_all(store, ignored);
    return mix;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path dir = argc > 1 ? argv[1] : "sounds";
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "render_sounds: cannot make %s (%s)\n", dir.string().c_str(), error.message().c_str());
        return 1;
    }
    engine::Log::SetEcho(false);
    const auto start = std::chrono::steady_clock::now();
    const GameSounds sounds = GameSounds::Make();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("%zu clips made in %.1f ms\n", sounds.All().size(), took.count());
    bool ok = true;
    std::vector<engine::AudioClipPtr> clips = sounds.All();
    const std::vector<engine::AudioClipPtr> feedback = FeedbackSounds::Make().All();
    clips.insert(clips.end(), feedback.begin(), feedback.end());
    for (const auto& clip : clips) {
        PrintLevels(*clip);
        ok &= engine::SaveWav(dir / (clip->name() + ".wav"), *clip);
        SaveSpectrogram(*clip, (dir / (clip->name() + ".png")).string());
    }
    const std::vector<float> once = sounds.music->Floats();
    std::vector<float> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    ok &= engine::SaveWav(dir / "music_twice.wav", sounds.music->sampleRate(), 1, twice);

    const std::vector<float> mix = BusiestMix();
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    std::printf("busiest moment: %.2f s, peak %.1f dB\n", mix.size() / 2.0 / engine::Mixer::kOutputRate, Db(peak));
    ok &= engine::SaveWav(dir / "mix_busiest.wav", engine::Mixer::kOutputRate, 2, mix);

    const ThrowMix thrown = ThrowOfTheFirstLevel(dir);
    if (thrown.found()) {
        const std::vector<float> part(thrown.stereo.begin() + 2 * static_cast<std::ptrdiff_t>(thrown.throwAt),
                                      thrown.stereo.end());
        // The way to the fireworks, then the fireworks and the run's end with it.
        float toFireworks = 0, withThem = 0;
        const size_t fireworks = 2 * (thrown.fireworksAt - thrown.throwAt);
        for (size_t i = 0; i < part.size(); ++i) {
            float& peak = i < fireworks ? toFireworks : withThem;
            peak = std::max(peak, std::abs(part[i]));
        }
        const double rate = engine::Mixer::kOutputRate;
        std::printf("throw: %.2f s to the fireworks, longest wait for a sound %.2f s (above -40 dB), peak %.1f dB "
                    "(%.1f dB with the fireworks)\n",
                    (thrown.fireworksAt - thrown.throwAt) / rate, LongestQuiet(thrown, 0.01f), Db(toFireworks),
                    Db(withThem));
        ok &= engine::SaveWav(dir / "mix_throw.wav", engine::Mixer::kOutputRate, 2, part);
    } else {
        std::printf("throw: the bot's level did not reach the fireworks\n");
        ok = false;
    }
    std::printf("written to %s\n", dir.string().c_str());
    return ok ? 0 : 1;
}
