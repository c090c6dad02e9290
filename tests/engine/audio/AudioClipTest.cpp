// Clips: their length, their samples kept in range, and loading WAV and OGG files by resource path, with a
// missing or damaged file giving one log line and a silent clip.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// [SECTION] files made by the tests

void Put(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as RIFF files store numbers, whatever the byte order of the machine:
    // 0x1234 in 2 bytes becomes 34 12. At most 4 bytes may be asked for, since a shift by 32 is
    // undefined for a 32-bit value.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A RIFF/WAVE file: format tag 1 (integer PCM) or 3 (float), samples already in the file's encoding.
std::string Wav(int formatTag, int channels, int rate, int bits, const std::string& data) {
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte head: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's head make 36, plus the samples.
    Put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put(out, 16, 4);
    Put(out, static_cast<uint32_t>(formatTag), 2);
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame. 22050 Hz stereo at 16 bits gives 88200 and 4.
    Put(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    Put(out, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    Put(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

std::string S16(std::initializer_list<int16_t> samples) {
    std::string out;
    for (int16_t s : samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

std::string F32(std::initializer_list<float> samples) {
    std::string out;
    for (float s : samples) {
        // The float's bits are copied out with memcpy, because reading them through a cast pointer
        // would break the aliasing rules.
        uint32_t bits;
        std::memcpy(&bits, &s, 4);
        Put(out, bits, 4);
    }
    return out;
}

// Encodes `frames` frames of a 440 Hz sine at amplitude 0.5 (left) and silence (right) as Ogg Vorbis.
std::string OggSine(int rate, long frames) {
    // libvorbis is set up in layers, each built on the one before: info, then the analysis state,
    // then the block. Packets from the encoder go into an Ogg stream, which groups them into
    // pages, and the pages are appended to the result.
    vorbis_info vi;
    vorbis_info_init(&vi);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string.
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, 2, rate, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    std::string out;
    ogg_page page;
    // A page points into memory that the stream owns and reuses, so header and body are copied out
    // before the next page is asked for.
    auto append = [&out](const ogg_page& p) {
        out.append(reinterpret_cast<const char*>(p.header), static_cast<size_t>(p.header_len));
        out.append(reinterpret_cast<const char*>(p.body), static_cast<size_t>(p.body_len));
    };
    ogg_packet header, comments, code;
    // The three header packets have to come before any audio. The flush after them closes their
    // page even though it is not full, so that audio starts on a new one.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &page)) append(page);
    // The <= gives one extra pass with n = 0, which ends the stream. For 22050 frames: 21 blocks
    // of 1024 make 21504, one of 546 completes them, then the empty pass lifts done to 22051 and
    // the loop stops.
    for (long done = 0; done <= frames;) {
        const long n = std::min(1024L, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // The phase comes from the position in the whole sound, done + i, so the sine runs
                // on without a jump between blocks.
                buffer[0][i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * (done + i) / rate));
                buffer[1][i] = 0.f;
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));  // 0 marks the end of the stream
        done += n > 0 ? n : 1;
        ogg_packet packet;
        // One write may complete no block, one or several, so blocks, packets and pages are each
        // drained until none is left.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) append(page);
            }
        }
    }
    while (ogg_stream_flush(&os, &page)) append(page);
    // Torn down in the reverse order of setup; the info goes last because the analysis state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A resources folder with the root "Sounds", removed afterwards.
struct Files : ::testing::Test {
    // Process id and test name keep tests that run at the same time out of each other's folder.
    // root is declared before res, which is built from it.
    fs::path root = fs::temp_directory_path() / ("bulwark-clips-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Resources res{root};
    Files() {
        Log::SetEcho(false);
        res.AddRoot("Sounds");
    }
    ~Files() override {
        // A test that writes no file may leave no folder behind; remove_all then removes nothing
        // and does not throw.
        fs::remove_all(root);
        Log::SetEcho(true);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        // An ofstream does not create folders, so they are made first. The stream is a temporary
        // and closes at the end of its statement, so the bytes are on disk when the caller loads
        // the file.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST(AudioClip, LengthIsFramesOverRate) {
    struct Case {
        int rate, channels;
        size_t samples;
        uint32_t frames;
        float length;
    };
    // Three stereo samples make one whole frame and the odd one does not count. No samples at all
    // give a length of 0.
    for (Case k : {Case{48000, 1, 48000, 48000, 1.f}, Case{44100, 2, 88200, 44100, 1.f},
                   Case{22050, 1, 11025, 11025, 0.5f}, Case{48000, 2, 3, 1, 1.f / 48000}, Case{48000, 1, 0, 0, 0.f}}) {
        AudioClip clip("c", k.rate, k.channels, std::vector<float>(k.samples, 0.1f));
        EXPECT_EQ(clip.frames(), k.frames) << k.rate << " Hz x" << k.channels;
        EXPECT_FLOAT_EQ(clip.length(), k.length) << k.rate << " Hz x" << k.channels;
    }
}

TEST(AudioClip, SamplesAreHeldAsSixteenBitsInRangeAndFinite) {
    // Full scale is 32768: +1 is the one value that does not come back exactly (it is held as 32767).
    AudioClip clip("c", 48000, 1, std::vector<float>{2.f, -3.f, NAN, INFINITY, 0.5f, 1.f, -1.f});
    // Values beyond full scale are clamped, 2 to 32767 and -3 to -32768, but infinity becomes 0
    // like NaN and not full scale. 0.5 is 0.5 * 32768 = 16384.
    const std::vector<int16_t> held(clip.pcm().begin(), clip.pcm().end());
    EXPECT_EQ(held, (std::vector<int16_t>{32767, -32768, 0, 0, 16384, 32767, -32768}));
    EXPECT_EQ(clip.Floats()[4], 0.5f);
    EXPECT_EQ(clip.Floats()[6], -1.f);
    // The held -32768 scales back to exactly -1, which gives the peak of 1; 32767 alone would fall
    // just short.
    EXPECT_FLOAT_EQ(clip.peak(), 1.f);

    struct Case {
        float sample;
        int16_t held;
    };
    // Samples are rounded, not cut off: 0.1 * 32768 = 3276.8 is held as 3277. Halves go away from
    // zero, so 0.5 steps become 1 and -1.5 become -2, while 0.49 becomes 0.
    for (Case k : {Case{0.1f, 3277}, Case{-0.1f, -3277}, Case{1.f / 65536, 1}, Case{0.49f / 32768, 0},
                   Case{-1.5f / 32768, -2}, Case{32766.6f / 32768, 32767}, Case{-0.f, 0}})
        EXPECT_EQ(AudioClip::ToPcm(k.sample), k.held) << k.sample;
}

TEST(AudioClip, BadFormatsGiveASilentClipAndALogLine) {
    Log::SetEcho(false);
    struct Case {
        int rate, channels;
    };
    // Too few and too many channels, then a rate too low and one too high. Each clip is given 100
    // samples, so 0 frames can come only from the refusal.
    for (Case k : {Case{48000, 0}, Case{48000, 3}, Case{100, 1}, Case{1000000, 2}}) {
        const long long before = Log::count();
        AudioClip clip("bad", k.rate, k.channels, std::vector<float>(100, 0.5f));
        EXPECT_EQ(clip.frames(), 0u) << k.rate << " Hz x" << k.channels;
        EXPECT_EQ(clip.name(), "bad");
        EXPECT_EQ(Log::count() - before, 1);
    }
    Log::SetEcho(true);
}

// Large buffers of samples live in pages of their own, small ones in the heap: sizes on either side of the
// line, a buffer growing across it, and a clip handing its samples to a pending one keep every sample.
TEST(AudioClip, SamplesOfEverySizeAreKept) {
    // The limit is in bytes; divided by the sample size it becomes a number of samples.
    constexpr size_t kLine = SamplePages<int16_t>::kOwnPagesFrom / sizeof(int16_t);
    // Each value is a multiple of 1/1024, which is 32 steps of 1/32768, so it passes through 16
    // bits unchanged and can be compared exactly. The pattern repeats every 2001 samples, not at a
    // power of two, so a block put in the wrong place would show.
    const auto value = [](size_t i) { return static_cast<float>(static_cast<int>(i % 2001) - 1000) / 1024.f; };
    for (size_t n : {size_t{1}, kLine - 1, kLine, kLine + 1, size_t{48000 * 20}}) {
        std::vector<float, SamplePages<float>> made;
        for (size_t i = 0; i < n; ++i) made.push_back(value(i));  // grows through both kinds of buffer
        auto clip = std::make_shared<AudioClip>("c", 48000, 1, made);
        auto pending = AudioClip::Pending("c", 48000, 1, static_cast<uint32_t>(n));
        // The finished clip is moved in, and the samples are then read through the pending one.
        AudioClip::Complete(*pending, std::move(clip));
        const std::span<const int16_t> held = pending->pcm();
        ASSERT_EQ(held.size(), n);
        // Mismatches are counted and checked once, since a check per sample could print up to
        // 960000 failures.
        size_t wrong = 0;
        for (size_t i = 0; i < n; ++i) wrong += held[i] * AudioClip::kFromPcm != value(i);
        EXPECT_EQ(wrong, 0u) << n << " samples";
    }
}

TEST(AudioClip, SixteenBitSamplesScaleToUnitRange) {
    const int16_t pcm[] = {-32768, 16384, 0, 32767};
    auto clip = AudioClip::FromS16("s16", 44100, 2, pcm);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_EQ(clip->Floats(), (std::vector<float>{-1.f, 0.5f, 0.f, 32767.f / 32768}));
}

TEST_F(Files, WavFilesOfEachSampleFormatLoad) {
    struct Case {
        const char* file;
        std::string bytes;
        int channels, rate;
        std::vector<float> samples;
    };
    // 8-bit WAV samples are unsigned with silence at 0x80: 0xc0 is (192 - 128) / 128 = 0.5 and
    // 0x40 is -0.5. Format tag 3 marks the float file.
    const Case cases[] = {
        {"Sounds/s16.wav", Wav(1, 2, 22050, 16, S16({16384, -16384, 8192, 0})), 2, 22050, {0.5f, -0.5f, 0.25f, 0.f}},
        {"Sounds/u8.wav", Wav(1, 1, 8000, 8, std::string{'\x80', '\xc0', '\x40'}), 1, 8000, {0.f, 0.5f, -0.5f}},
        {"Sounds/f32.wav", Wav(3, 1, 48000, 32, F32({0.75f, -0.125f})), 1, 48000, {0.75f, -0.125f}},
    };
    for (const Case& k : cases) {
        Write(k.file, k.bytes);
        // LoadFile takes the full path with its extension; Load, used in the next test, takes a
        // resource path without one.
        auto clip = AudioClip::LoadFile(root / k.file, "c");
        ASSERT_EQ(clip->channels(), k.channels) << k.file;
        EXPECT_EQ(clip->sampleRate(), k.rate) << k.file;
        const std::vector<float> got = clip->Floats();
        ASSERT_EQ(got.size(), k.samples.size()) << k.file;
        for (size_t i = 0; i < k.samples.size(); ++i) EXPECT_NEAR(got[i], k.samples[i], 1e-3f) << k.file;
    }
}

TEST_F(Files, AResourcePathFindsTheWavOrOggAndNamesTheClip) {
    Write("Sounds/Hits/clang.wav", Wav(1, 1, 48000, 16, S16({1000, 2000})));
    // 22050 frames are not a whole number of 1024-frame blocks, so the exact count checked below
    // also covers the short last block.
    Write("Sounds/music.ogg", OggSine(44100, 22050));
    auto clang = AudioClip::Load(res, "Sounds/Hits/clang");
    EXPECT_EQ(clang->name(), "clang");
    EXPECT_EQ(clang->frames(), 2u);
    auto music = AudioClip::Load(res, "Sounds/music");
    EXPECT_EQ(music->name(), "music");
    EXPECT_EQ(music->sampleRate(), 44100);
    EXPECT_EQ(music->channels(), 2);
    EXPECT_EQ(music->frames(), 22050u) << "Vorbis keeps the exact sample count";
    EXPECT_FLOAT_EQ(music->length(), 0.5f);
    float left = 0.f, right = 0.f;
    const std::vector<float> s = music->Floats();
    // Samples are interleaved: frame f has its left sample at 2 * f and its right one right after.
    // Vorbis is lossy, so the loudest value of each side is compared with a tolerance, not sample
    // by sample.
    for (uint32_t f = 0; f < music->frames(); ++f) {
        left = std::max(left, std::abs(s[2 * f]));
        right = std::max(right, std::abs(s[2 * f + 1]));
    }
    EXPECT_NEAR(left, 0.5f, 0.05f) << "the sine is on the left";
    EXPECT_LT(right, 0.05f) << "and the right is (nearly) silent";
}

TEST_F(Files, AMissingClipIsOneLogLineAndSilence) {
    Log::Clear();
    auto clip = AudioClip::Load(res, "Sounds/nothing");
    EXPECT_EQ(clip->name(), "nothing");
    EXPECT_EQ(clip->frames(), 0u);
    EXPECT_EQ(Log::count(), 1);
    AudioClip::Load(res, "Sounds/nothing");
    EXPECT_EQ(Log::count(), 1) << "a missing path is reported once";
    // This path climbs out of the resources folder. It is a different path from the one already
    // reported, so it adds a line of its own.
    auto outside = AudioClip::Load(res, "../secret");
    EXPECT_EQ(outside->frames(), 0u);
    EXPECT_EQ(Log::count(), 2);
}

TEST_F(Files, ADamagedFileIsOneLogLineAndSilence) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Each file fails at another point: no RIFF header at all, a WAV cut at byte 30 inside its
    // format chunk, an Ogg file that has just the first four bytes right, and a file with no
    // bytes.
    const Case cases[] = {
        {"Sounds/noise.wav", "this is not a sound file"},
        {"Sounds/cut.wav", Wav(1, 1, 48000, 16, S16({1, 2, 3})).substr(0, 30)},
        {"Sounds/fake.ogg", "OggS but nothing after the magic"},
        {"Sounds/empty.wav", ""},
    };
    for (const Case& k : cases) {
        Write(k.file, k.bytes);
        Log::Clear();
        auto clip = AudioClip::LoadFile(root / k.file, "broken");
        EXPECT_EQ(clip->frames(), 0u) << k.file;
        EXPECT_EQ(Log::count(), 1) << k.file;
        // Asserted because calling back() on an empty log would be undefined. The line has to
        // carry the clip's name, so that a reader of the log can tell which sound failed.
        ASSERT_FALSE(Log::Recent().empty());
        EXPECT_NE(Log::Recent().back().text.find("broken"), std::string::npos) << Log::Recent().back().text;
    }
}
