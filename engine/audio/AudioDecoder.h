#pragma once
// Reads WAV and OGG Vorbis files into float PCM. Used by AudioClip; kept apart so that the SDL and Vorbis
// types stay in AudioDecoder.cpp.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
    int sampleRate = 0;
    int channels = 0;            // 1 or 2; files with more channels are mixed down to 2
    std::vector<float> samples;  // interleaved
};

/// Decodes `file`, a WAV or OGG Vorbis file told apart by its first bytes. On failure: nullopt and a short
/// reason in `error`.
std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
