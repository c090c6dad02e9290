// The fight's looks as the renderer draws them (combat_showcase through SDL's offscreen driver): the raised
// shield with arrows in flight, every outfit and shield standing apart from the others, and each of them
// filling its icon tile.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScreenshotPicture.h"
#include "WardrobeLayout.h"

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
        iconsLoaded = Draw("--icons", dir / "icons.png", icons);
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
    static inline Picture fight, wardrobe, icons;
    static inline bool fightLoaded = false, wardrobeLoaded = false, iconsLoaded = false;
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
    namespace wd = wardrobe;
    ASSERT_TRUE(wardrobeLoaded) << "log in " << dir;
    ASSERT_EQ(wardrobe.width, wd::kWidth);
    // Each outfit's pair of figures in two parts, the headgear (above the shoulders) and the body (from the
    // knees), and each shield's middle: a look differs from another when either part does.
    struct Look {
        Rgb head, body;
    };
    std::vector<Look> outfits;
    std::vector<Rgb> shields;
    for (int look = 0; look < 2 * wd::kColumns; ++look) {
        const float x = wd::ColumnX(look % wd::kColumns), feet = wd::kOutfitRowFeet[look / wd::kColumns];
        const int x0 = wd::PixelX(x - 0.8f), x1 = wd::PixelX(x + 0.8f), neck = wd::PixelY(feet + 1.45f);
        outfits.push_back({ModelColour(wardrobe, x0, wd::PixelY(feet + 2.1f), x1, neck),
                           ModelColour(wardrobe, x0, neck, x1, wd::PixelY(feet + 0.4f))});
        const float y = wd::kShieldRowCentre[look / wd::kColumns];
        shields.push_back(ModelColour(wardrobe, wd::PixelX(x - 0.4f), wd::PixelY(y + 0.4f), wd::PixelX(x + 0.4f),
                                      wd::PixelY(y - 0.4f)));
    }
    for (size_t i = 0; i < outfits.size(); ++i) {
        EXPECT_GT(outfits[i].body.r + outfits[i].body.g + outfits[i].body.b, 0) << "outfit " << i << " is missing";
        for (size_t j = i + 1; j < outfits.size(); ++j)
            EXPECT_GT(std::max(Distance(outfits[i].head, outfits[j].head), Distance(outfits[i].body, outfits[j].body)),
                      40)
                << "outfits " << i << " and " << j;
    }
    for (size_t i = 0; i < shields.size(); ++i) {
        EXPECT_GT(shields[i].r + shields[i].g + shields[i].b, 0) << "shield " << i << " is missing";
        for (size_t j = i + 1; j < shields.size(); ++j)
            EXPECT_GT(Distance(shields[i], shields[j]), 40) << "shields " << i << " and " << j;
    }
}

TEST_F(Showcase, EveryItemFillsItsIconTile) {
    namespace wd = wardrobe;
    ASSERT_TRUE(iconsLoaded) << "log in " << dir;
    ASSERT_EQ(icons.width, wd::kIconWidth);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < wd::kColumns; ++column) {
            const int x0 = column * wd::kIconTile, y0 = row * wd::kIconTile, t = wd::kIconTile;
            int model = 0;  // pixels that are not the sky's or the ground's
            for (int y = y0; y < y0 + t; ++y) {
                const Rgb sky = icons.At(2, y);
                for (int x = x0; x < x0 + t; ++x) model += Distance(icons.At(x, y), sky) >= 60 ? 1 : 0;
            }
            EXPECT_GT(model, t * t / 6) << "tile " << column << ", " << row << " reads small";
            EXPECT_LT(model, t * t * 9 / 10) << "tile " << column << ", " << row << " spills over";
        }
}
