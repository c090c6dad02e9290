// render_sounds [DIR]: writes every clip the game makes to DIR (default "sounds") as a WAV file with a PNG of
// its spectrum, the music loop played twice over (to hear its seam), and a mix of the busiest moment of a
// level through the real audio manager and mixer. Prints each clip's length and levels.
//
//   cmake --build build/release --target render_sounds && ./build/release/tools/sounds/render_sounds sounds
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/audio/OfflineMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/content/AudioBuilder.h"
#include "game/content/GameSounds.h"
#include "tools/sounds/BusiestMoment.h"
#include "tools/sounds/Spectrogram.h"

namespace fs = std::filesystem;

namespace {

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

void PrintLevels(const engine::AudioClip& clip) {
    double energy = 0, moves = 0;
    const auto& s = clip.samples();
    for (size_t i = 0; i < s.size(); ++i) {
        energy += s[i] * s[i];
        if (i > 0) moves += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    const double rms = std::sqrt(energy / std::max<size_t>(1, s.size()));
    // The frequency of a sine with the same ratio of slope to level: a rough measure of brightness.
    const double bright = std::sqrt(moves / std::max(energy, 1e-12)) * clip.sampleRate() / (2 * 3.14159265);
    std::printf("%-20s %6.2f s  peak %6.1f dB  rms %6.1f dB  brightness %6.0f Hz\n", clip.name().c_str(), clip.length(),
                Db(clip.peak()), Db(rms), bright);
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
    for (const auto& clip : sounds.All()) {
        PrintLevels(*clip);
        ok &= engine::SaveWav(dir / (clip->name() + ".wav"), *clip);
        SaveSpectrogram(*clip, (dir / (clip->name() + ".png")).string());
    }
    std::vector<float> twice = sounds.music->samples();
    twice.insert(twice.end(), sounds.music->samples().begin(), sounds.music->samples().end());
    ok &= engine::SaveWav(dir / "music_twice.wav", sounds.music->sampleRate(), 1, twice);

    const std::vector<float> mix = BusiestMix();
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    std::printf("busiest moment: %.2f s, peak %.1f dB\n", mix.size() / 2.0 / engine::Mixer::kOutputRate, Db(peak));
    ok &= engine::SaveWav(dir / "mix_busiest.wav", engine::Mixer::kOutputRate, 2, mix);
    std::printf("written to %s\n", dir.string().c_str());
    return ok ? 0 : 1;
}
