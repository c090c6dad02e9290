// The fight's looks as the renderer draws them (combat_showcase through SDL's offscreen driver): the raised
// shield with arrows in flight, and every outfit and shield standing apart from the others.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "ScreenshotPicture.h"

namespace fs = std::filesystem;
using screenshot::Picture;
using screenshot::Rgb;

namespace {

class Showcase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("bulwark-showcase-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the GL driver's own allocations, at its unload
        fightLoaded = Draw("--fight", dir / "fight.png", fight);
        wardrobeLoaded = Draw("--wardrobe", dir / "wardrobe.png", wardrobe);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static bool Draw(const char* mode, const fs::path& file, Picture& into) {
        const std::string command = std::string("'") + SHOWCASE_EXE + "' " + mode + " '" + file.string() + "' >'" +
                                    (dir / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && into.Load(file);
    }

    static inline fs::path dir;
    static inline Picture fight, wardrobe;
    static inline bool fightLoaded = false, wardrobeLoaded = false;
};

// The mean colour of what stands in front of the sky in a box (the sky is told by its row's left edge).
Rgb ModelColour(const Picture& p, int x0, int y0, int x1, int y1) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        const Rgb sky = p.At(2, y);
        for (int x = x0; x < x1; ++x) {
            const Rgb c = p.At(x, y);
            if (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) < 60) continue;
            r += c.r, g += c.g, b += c.b, ++n;
        }
    }
    return n == 0 ? Rgb{0, 0, 0} : Rgb{int(r / n), int(g / n), int(b / n)};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

TEST_F(Showcase, TheWarriorHoldsHisShieldUpAgainstArrowsInFlight) {
    ASSERT_TRUE(fightLoaded) << "log in " << dir;
    ASSERT_EQ(fight.width, 540);
    auto navy = [](Rgb p) { return p.b > p.r + 50 && p.b > p.g + 15 && p.r < 120; };
    EXPECT_GT(fight.Count(250, 600, 400, 720, navy), 1500) << "the shield's face, raised to his right";
    // Pale wood, told from the faces by its blue (a level without arrows has about 250 such pixels).
    auto shaft = [](Rgb p) { return p.r > 190 && p.g > 160 && p.b > 140 && p.b < 190 && p.r > p.b + 40; };
    EXPECT_GT(fight.Count(0, 100, 540, 650, shaft), 550) << "arrows in the sky above him";
    auto fire = [](Rgb p) { return p.r > 230 && p.g > 80 && p.g < 200 && p.b < 100; };
    EXPECT_GT(fight.Count(0, 100, 270, 650, fire), 40) << "the fire arrow glows on his left";
}

TEST_F(Showcase, EveryOutfitAndEveryShieldHasColoursOfItsOwn) {
    ASSERT_TRUE(wardrobeLoaded) << "log in " << dir;
    ASSERT_EQ(wardrobe.width, 1200);
    const int outfits[] = {123, 358, 592, 826, 1061};
    const int shields[] = {121, 313, 505, 695, 887, 1079};
    std::vector<Rgb> looks;
    for (int x : outfits) looks.push_back(ModelColour(wardrobe, x - 90, 300, x + 90, 490));
    const size_t figures = looks.size();
    for (int x : shields) looks.push_back(ModelColour(wardrobe, x - 55, 600, x + 55, 720));
    for (size_t i = 0; i < looks.size(); ++i) {
        EXPECT_GT(looks[i].r + looks[i].g + looks[i].b, 0) << "slot " << i << " is empty";
        const size_t end = i < figures ? figures : looks.size();
        for (size_t j = i + 1; j < end; ++j) EXPECT_GT(Distance(looks[i], looks[j]), 30) << i << " and " << j;
    }
}
