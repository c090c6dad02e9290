#pragma once
// Writes float PCM, or a clip as it is held, to a 16-bit WAV file, for listening to what the game makes
// (synthesised clips, an offline mix). Samples outside [-1, 1] are clamped; a file that cannot be written is
// logged and false.
#include <filesystem>
#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

/// `samples` interleaved, `channels` (1 or 2) of them a frame, at `sampleRate` Hz.
bool SaveWav(const std::filesystem::path& file, int sampleRate, int channels, std::span<const float> samples);
/// The clip's 16-bit samples as they are held, at its rate and channel count.
bool SaveWav(const std::filesystem::path& file, const AudioClip& clip);

}  // namespace engine
