#pragma once
// The throw of a level for the sound: the first level played by the autoplay bot through a mixer that keeps
// its output, the music taken off its source (what is left is every effect: the game's own and the
// feedback's), with the places in the output where the throw and the first firework are. The sound tool
// renders it to listen to; the sound tests hold it free of long silences and under full scale.
//
//   ThrowMix mix = PlayThrow(world, mixer);   // a World booted into the game, `mixer` its OfflineMixer
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/OfflineMixer.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "game/content/GameSounds.h"

struct ThrowMix {
    std::vector<float> stereo;  ///< interleaved, the whole level from the start
    size_t throwAt = 0;         ///< output frames (stereo pairs) into it where the throw is
    size_t fireworksAt = 0;     ///< and where the first firework after it starts
    bool found() const { return fireworksAt > throwAt && throwAt > 0; }
};

/// Plays one level with the bot on `world` (its services, store and resources set, the game booted, the
/// trace kept) at 60 frames a second until the first firework after the throw and `after` frames more, at
/// most `maxFrames` frames in all.
inline ThrowMix PlayThrow(engine::World& world, engine::OfflineMixer& mixer, int after = 0, int maxFrames = 6000) {
    constexpr float kDt = 1.f / 60.f;
    BotOptions options;
    options.levels = 1;
    Bot bot(world, options);
    BotSteps::InstallStandard(bot);
    ThrowMix mix;
    size_t seen = 0;
    int left = after;
    for (int frame = 0; frame < maxFrames && (!mix.found() || left-- > 0); ++frame) {
        if (AudioManager* audio = AudioManager::instance)
            if (engine::AudioSource* bgm = audio->srcBgm.get(); bgm && bgm->clip == GameSounds::Get().music) {
                bgm->clip = nullptr;  // the effects alone: the run's steps still play on this source
                bgm->Stop();
            }
        if (!bot.Step(world.input(), kDt)) break;
        // Sounds asked for in a frame start at the output sample the frame's mixing begins with.
        const auto at = static_cast<size_t>(mixer.outputFrames());
        world.Frame(kDt);
        const std::vector<engine::TraceEvent>& events = world.trace().events();
        for (; seen < events.size(); ++seen) {
            const engine::TraceEvent& e = events[seen];
            if (e.event == "throw" && mix.throwAt == 0) mix.throwAt = at;
            const bool firework =
                e.event == "sound" && std::string_view(e.fields.value("clip", std::string())).starts_with("fireworks");
            if (firework && mix.throwAt > 0 && mix.fireworksAt == 0) mix.fireworksAt = at;
        }
    }
    mix.stereo = mixer.output();
    return mix;
}

/// The longest stretch, in seconds, from the throw to the first firework in which no 50 ms window of the mix
/// rises above `floor` (RMS, full scale 1): the longest wait a listener has for the next sound effect.
inline double LongestQuiet(const ThrowMix& mix, float floor, int rate = engine::Mixer::kOutputRate) {
    const size_t window = static_cast<size_t>(rate / 20);
    double longest = 0.0, quiet = 0.0;
    for (size_t at = mix.throwAt; at + window <= mix.fireworksAt && 2 * (at + window) <= mix.stereo.size();
         at += window) {
        double energy = 0.0;
        for (size_t i = 2 * at; i < 2 * (at + window); ++i) energy += mix.stereo[i] * mix.stereo[i];
        const bool heard = std::sqrt(energy / (2.0 * window)) > floor;
        quiet = heard ? 0.0 : quiet + static_cast<double>(window) / rate;
        longest = std::max(longest, quiet);
    }
    return longest;
}
