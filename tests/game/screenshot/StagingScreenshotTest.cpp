// The staging as the player sees it, drawn for real in process through SDL's offscreen driver: the start of
// a level with the set piece, the run to the next platform under fireworks, and a stop of the enemy tour.
// The pictures are kept in the build folder (BULWARK_SHOT_DIR) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationService.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the test window (testgl::GlTest)

struct Rgb {
    int r, g, b;
};

// A frame read back, top row first.
struct Shot {
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // How many pixels of the box (top-left x0, y0, exclusive x1, y1) pass the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

// The squad's tunics, lit and hazed: red well above equal green and blue (earth has more green than blue).
bool Crimson(Rgb c) { return c.r > 150 && c.r - c.g > 70 && std::abs(c.g - c.b) < 20; }
// Sparks of the fireworks: bright, strongly coloured (gold, blue, green, pink), unlike sky, grass and earth.
bool Spark(Rgb c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    return hi > 200 && hi - lo > 120 && !(c.g > 170 && c.r < 160 && c.b < 120);  // not the grass
}

// The play scene with every service the program runs, drawn in the test window.
class Staging : public screenshot::DrawnTest {
protected:
    void SetUp() override {
        DrawnTest::SetUp();
        if (HasFatalFailure()) return;
        engine::World& w = *g.world;
        w.random().Seed(2);  // every figure of the set piece stands
        w.AddService<engine::PhysicsWorld>();
        w.GetOrAddService<engine::AnimationService>(w);
        w.GetOrAddService<engine::ParticleService>(w);
        ASSERT_NO_FATAL_FAILURE(Draw(w, w.AddService<engine::ui::UiSystem>(w)));
        g.Boot();
    }
    void TearDown() override {
        // As the program does: the world says goodbye while its services live, then they leave it.
        g.world->Shutdown();
        DrawnTest::TearDown();
        g.world.reset();
    }
    // Runs frames for `seconds` and keeps the last one, drawn, as `name`.png.
    Shot Take(double seconds, const std::string& name) {
        g.Frames(static_cast<int>(seconds / 0.02 + 0.5) - 1);
        DrawNext();
        g.Frames(1);
        Keep(name + ".png");
        return Shot{pixels};
    }

    testkit::GameWorld g;
};

}  // namespace

TEST_F(Staging, TheLevelStartsWithTheSetPieceStandingBehindTheSquad) {
    const Shot shot = Take(0.8, "level_start");
    // The set piece's crimson figures stand above the squad, between the level caption and the squad's heads.
    EXPECT_GT(shot.Count(0, 160, 160, 250, Crimson), 60) << "the left figure";
    EXPECT_GT(shot.Count(200, 150, 340, 250, Crimson), 40) << "the one in the middle, further back";
    EXPECT_GT(shot.Count(380, 140, 540, 240, Crimson), 60) << "the right figure";
}

TEST_F(Staging, TheRunToTheNextPlatformGoesOffUnderFireworks) {
    g.Run(0.8);
    g.gm()->GameStart();
    g.gm()->gp = GamePhase::GameOver;                         // the thrown shield has done its work
    // 1 s into the second stage, as its bursts open (the sky's top half holds nothing else that bright since
    // the HUD's coins moved to the bottom).
    const Shot shot = Take(0.8 + 2.0, "run_with_fireworks");
    EXPECT_GT(shot.Count(0, 0, kWidth, kHeight / 2, Spark), 150) << "two fireworks burst in the sky";
}

TEST_F(Staging, TheTourCutsCloseToAFigureOfTheSetPieceAsItFalls) {
    g.Run(0.8);
    g.gm()->GameStart();
    g.gm()->OneByOneKillEnemy(nullptr);
    const Shot shot = Take(0.5 + 1.1, "tour_first_stop");
    EXPECT_GT(shot.Count(0, 0, kWidth, kHeight, Crimson), kWidth * kHeight / 100) << "the figure is close";
}
