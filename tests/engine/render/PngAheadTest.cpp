// Pictures decoded on a worker: handed out as LoadPng gives them, each once, and only those asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Png.h"
#include "engine/render/PngAhead.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The fixture leaves one file that decodes and one that does not. The tests also name missing.png,
// which is never written, so the unreadable-path case needs no setup.
class PngAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: the tests run side by side.
        dir = fs::temp_directory_path() /
              ("bulwark_png_ahead_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        // 3 x 2 pixels at 4 bytes each make 24 bytes. The largest value is 23 * 11 = 253, so
        // nothing wraps and no two bytes are equal: a swapped channel or row would show.
        std::vector<uint8_t> rgba(3 * 2 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 11);
        ASSERT_TRUE(SavePng(File("good.png"), 3, 2, rgba));
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(File("broken.png"), std::ios::binary) << "\x89PNG not really";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(PngAheadTest, HandsOutWhatLoadPngGivesEachFileOnce) {
    PngAhead ahead({File("good.png"), File("broken.png"), File("missing.png")});
    for (const char* name : {"good.png", "broken.png", "missing.png"}) {
        int w = 0, h = 0, wantW = 0, wantH = 0;
        std::vector<uint8_t> pixels, want;
        std::string why, wantWhy;
        const bool wantOk = LoadPng(File(name), wantW, wantH, want, wantWhy);
        const std::optional<bool> got = ahead.Take(File(name), w, h, pixels, why);
        // The optional says whether the file was one of those asked for, and the bool inside says
        // whether it decoded. A failed decode is therefore still handed out, once.
        ASSERT_TRUE(got.has_value()) << name;
        EXPECT_EQ(*got, wantOk) << name;
        EXPECT_EQ(w, wantW) << name;
        EXPECT_EQ(h, wantH) << name;
        EXPECT_EQ(pixels, want) << name;
        EXPECT_EQ(why.empty(), wantWhy.empty()) << name;
        EXPECT_FALSE(ahead.Take(File(name), w, h, pixels, why).has_value()) << name << ": handed out twice";
    }
}

TEST_F(PngAheadTest, AFileNotAskedForIsNotOneOfThem) {
    PngAhead ahead({File("good.png")});
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    std::string why;
    // broken.png does exist on disk, so the empty result comes from its not being in the list.
    EXPECT_FALSE(ahead.Take(File("broken.png"), w, h, pixels, why).has_value());
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(pixels.empty());
}

TEST_F(PngAheadTest, EndsCleanlyWithNothingTaken) {
    // Each pass destroys the object straight after making it, when decoding may still be under
    // way. The same path listed twice must not upset that either.
    for (int i = 0; i < 20; ++i) PngAhead ahead({File("good.png"), File("good.png"), File("broken.png")});
}

}  // namespace
