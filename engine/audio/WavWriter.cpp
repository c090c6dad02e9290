#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {

// WAV is little-endian whatever the machine.
void Put(std::vector<char>& out, uint32_t value, int bytes) {
    // Lowest byte first: 48000 (0xBB80) in four bytes becomes 80 BB 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, so "fmt " needs its trailing space.
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The file's header and then `count` samples, the i-th 16-bit one given by pcm(i).
template <typename Pcm>
bool Write(const std::filesystem::path& file, int sampleRate, int channels, size_t count, Pcm pcm) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        LogError("wav ", file.string(), ": ", channels, " channels at ", sampleRate, " Hz cannot be written");
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(count * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);  // the size of a plain PCM format block
    Put(out, 1, 2);   // PCM
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(sampleRate), 4);
    Put(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    Put(out, static_cast<uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (size_t i = 0; i < count; ++i) Put(out, static_cast<uint16_t>(pcm(i)), 2);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        LogUserError("wav ", file.string(), ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace

bool SaveWav(const std::filesystem::path& file, int sampleRate, int channels, std::span<const float> samples) {
    return Write(file, sampleRate, channels, samples.size(), [samples](size_t i) {
        const float s = samples[i];
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        return static_cast<int16_t>(std::lround(clamped * 32767.f));
    });
}

bool SaveWav(const std::filesystem::path& file, const AudioClip& clip) {
    // The clip's own 16-bit samples, as they are: a clip written and read back is the same clip.
    const std::span<const int16_t> pcm = clip.pcm();
    return Write(file, clip.sampleRate(), clip.channels(), pcm.size(), [pcm](size_t i) { return pcm[i]; });
}

}  // namespace engine
