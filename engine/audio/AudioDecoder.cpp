/*
 * Decodes a WAV or Ogg Vorbis file into interleaved float samples, mono or stereo, at the file's
 * own rate. The first bytes choose the decoder: SDL loads and converts WAV data in one go, while
 * vorbisfile delivers Ogg data block by block. On failure the result is empty and the error text
 * says why; logging is left to the caller.
 */
#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

enum class Container { Wav, Ogg, Unknown };

// The extension plays no part, so a WAV file named .ogg still decodes. A file shorter than four
// bytes counts as unknown.
Container Sniff(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) return Container::Unknown;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0) return Container::Wav;
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return Container::Ogg;
    return Container::Unknown;
}

std::optional<DecodedAudio> DecodeWav(const std::filesystem::path& file, std::string& error) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL reads every PCM flavour (8/16/24/32-bit, float, ADPCM); one conversion brings it to float,
    // at most stereo, at the file's own rate (the mixer resamples as it plays).
    const int channels = wavFormat.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // A negative result is an error; zero means the data already has the wanted format, and then
    // cvt.needed is not set.
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, channels, wavFormat.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // SDL converts in place, so the buffer must have room for the largest size the data reaches on
    // the way, which is the length times len_mult. For instance, 1000 bytes of 16-bit mono samples
    // end up as 2000 bytes of float.
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt is filled in only by an actual conversion; otherwise the loaded length still holds.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    DecodedAudio out;
    out.sampleRate = wavFormat.freq;
    out.channels = channels;
    out.samples.resize(static_cast<size_t>(bytes) / sizeof(float));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    return out;
}

// Once ov_fopen has succeeded, every way out must pass through ov_clear, which closes the file and
// frees the decoder state.
std::optional<DecodedAudio> DecodeOgg(const std::filesystem::path& file, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1) {
        ov_clear(&vf);
        error = "Ogg Vorbis stream without channels";
        return std::nullopt;
    }
    DecodedAudio out;
    out.sampleRate = static_cast<int>(info->rate);
    out.channels = info->channels >= 2 ? 2 : 1;
    const int inChannels = info->channels;
    // The total can be negative when the stream is not seekable. It only sizes the reservation,
    // and the loop reads until the end regardless.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) out.samples.reserve(static_cast<size_t>(total) * out.channels);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Yields up to 4096 frames as one array per channel, owned by the decoder, so they are
        // interleaved into the output before the next read. Zero marks the end of the stream.
        long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            if (got == OV_HOLE) continue;  // a gap in the stream: keep what follows
            ov_clear(&vf);
            error = "damaged Ogg Vorbis data";
            return std::nullopt;
        }
        for (long i = 0; i < got; ++i) {
            if (out.channels == 1) {
                out.samples.push_back(pcm[0][i]);
            } else {
                // Vorbis puts the centre between the front pair in 3- and 5-or-more-channel streams.
                const int right = (inChannels == 3 || inChannels >= 5) ? 2 : 1;
                // A six-channel stream gives its channels 0 and 2, a four-channel one 0 and 1. The
                // other channels are dropped, not mixed in.
                out.samples.push_back(pcm[0][i]);
                out.samples.push_back(pcm[right][i]);
            }
        }
    }
    ov_clear(&vf);
    return out;
}

}  // namespace

std::optional<DecodedAudio> DecodeAudioFile(const std::filesystem::path& file, std::string& error) {
    switch (Sniff(file)) {
        case Container::Wav:
            return DecodeWav(file, error);
        case Container::Ogg:
            return DecodeOgg(file, error);
        case Container::Unknown:
            // Leaves the switch for the shared error below, which also covers files that could not
            // be opened.
            break;
    }
    error = "neither a WAV nor an Ogg file";
    return std::nullopt;
}

}  // namespace engine
