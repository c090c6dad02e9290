// The start of a level as the program draws it: run with --screenshot through SDL's offscreen driver and
// read back, so the camera, sky, figures and HUD are checked together where the player sees them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScreenshotPicture.h"

namespace fs = std::filesystem;
using screenshot::Picture;
using screenshot::Rgb;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the program's window
constexpr int kFrames = 40;                 // past the black mask's fade and the drag hint's delay

// Runs the program on a fresh data folder in `dir` (its output in dir/log.txt) with the window of SDL's
// offscreen driver and no sound, to save its `frames`th frame as `shot` (straight into the level with
// `skipLoading`); the program's exit code.
int Screenshot(const fs::path& dir, const fs::path& shot, int frames, bool skipLoading) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's own allocations, at its unload
    const std::string command = std::string("'") + BULWARK_EXE + "' --data-dir '" + (dir / "data").string() + "' " +
                                (skipLoading ? "--skip-loading " : "") + "--screenshot '" + shot.string() +
                                "' --frames " + std::to_string(frames) + " >'" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StartOfALevel : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("bulwark-screenshot-" + std::to_string(getpid()));
        const fs::path shot = dir / "shot.png";
        exitCode = Screenshot(dir, shot, kFrames, true);
        loaded = exitCode == 0 && picture.Load(shot);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void SetUp() override {
        ASSERT_EQ(exitCode, 0) << "the program could not draw its screenshot (log in " << dir << ")";
        ASSERT_TRUE(loaded);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
    }

    static inline fs::path dir;
    static inline int exitCode = -1;
    static inline bool loaded = false;
    static inline Picture picture;
};

}  // namespace

TEST_F(StartOfALevel, TheTopOfTheScreenIsBlueSky) {
    const int sky = picture.Count(0, 0, kWidth, 4, [](Rgb p) { return p.b > 200 && p.b > p.r + 20 && p.g > p.r; });
    EXPECT_GT(sky, kWidth * 4 * 8 / 10);
}

TEST_F(StartOfALevel, TheWarriorsNavyTunicIsInTheLowerMiddle) {
    auto navy = [](Rgb p) { return p.b > p.r + 50 && p.b > p.g + 15 && p.r < 120; };
    EXPECT_GT(picture.Count(220, kHeight * 2 / 3, 320, kHeight - 60, navy), 1500);
    EXPECT_LT(picture.Count(0, 0, kWidth, kHeight / 2, navy), 200) << "the warrior is low on the screen";
}

TEST_F(StartOfALevel, TheSquadsCrimsonIsInTheUpperMiddle) {
    auto crimson = [](Rgb p) { return p.r > 140 && p.r > p.g + 60 && p.r > p.b + 50; };
    EXPECT_GT(picture.Count(40, kHeight / 4, kWidth - 40, kHeight / 2, crimson), 600);
}

TEST_F(StartOfALevel, TheLevelCaptionIsWhiteTextWithADarkOutlineAtTheTop) {
    // The caption's own box, inside the dark ribbon behind it (where no cloud shows pure white).
    const int x0 = 150, y0 = 60, x1 = 390, y1 = 118;
    const int white = picture.Count(x0, y0, x1, y1, [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    const int outline = picture.Count(x0, y0, x1, y1, [](Rgb p) { return p.r + p.g + p.b < 330; });
    EXPECT_GT(white, 600);
    EXPECT_GT(outline, 300);
}

// With a window the program opens on the loading screen: the logo's shield at the top, the invitation to
// tap at the bottom.
TEST(ProgramStart, WithAWindowTheLoadingScreenComesFirst) {
    const fs::path dir = fs::temp_directory_path() / ("bulwark-loading-shot-" + std::to_string(getpid()));
    const fs::path shot = dir / "loading.png";
    ASSERT_EQ(Screenshot(dir, shot, 20, false), 0) << "log in " << dir;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    auto navy = [](Rgb p) { return p.b > 150 && p.b > p.r + 80 && p.r < 110; };
    EXPECT_GT(picture.Count(200, 90, 340, 220, navy), 4000) << "the logo's shield";
    auto white = [](Rgb p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    EXPECT_GT(picture.Count(100, 845, 440, 905, white), 1500) << "TAP TO PLAY";
    std::error_code ec;
    fs::remove_all(dir, ec);
}
