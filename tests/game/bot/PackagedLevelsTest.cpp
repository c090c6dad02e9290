// The packaged levels played by the autoplay bot as the program plays them, each from a fresh store that
// starts at it: a bot that steers at once blocks every projectile of every level and reaches the throw; a
// bot that never steers dies in every level that shoots, so none is won by holding the shield still.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/GameTestKit.h"
#include "tests/game/bot/Autoplay.h"

using bottest::Autoplay;
using bottest::Blocked;
using bottest::Levels;
using bottest::OnTheBody;

namespace {

// One packaged level, played from a fresh store that starts at it.
class PackagedLevel : public ::testing::TestWithParam<int> {
protected:
    const nlohmann::json level = testkit::PackagedData()["levels"][GetParam() - 1];
    const bool shootsNothing = level["special"] == "Coins";
};

}  // namespace

TEST_P(PackagedLevel, ABotThatSteersAtOnceBlocksEveryProjectile) {
    Autoplay run(Levels(1), GetParam());
    EXPECT_TRUE(run.Run());
    EXPECT_TRUE(run.Reached("ThrowShield"));
    EXPECT_EQ(run.Count("death"), 0);
    EXPECT_EQ(run.Count("hit", OnTheBody), 0);
    const int shot = run.Count("spawn");
    EXPECT_EQ(run.Count("hit", Blocked), shot) << "each one blocked, once, before the throw";
    if (shootsNothing)
        EXPECT_EQ(shot, 0) << "a coin level shoots nothing";
    else
        EXPECT_GT(shot, 10);
}

TEST_P(PackagedLevel, ABotThatNeverSteersDiesUnlessTheLevelShootsNothing) {
    BotOptions still = Levels(1);
    still.missChance = 1.f;  // lets every projectile through: the shield stays where it rests
    Autoplay run(still, GetParam());
    EXPECT_TRUE(run.Run());
    if (shootsNothing) {
        EXPECT_EQ(run.Count("death"), 0);
        EXPECT_TRUE(run.Reached("ThrowShield"));
    } else {
        EXPECT_GE(run.Count("death"), 1) << "the shield at rest lets the level's arrows through";
        EXPECT_FALSE(run.Reached("ThrowShield"));
    }
}

INSTANTIATE_TEST_SUITE_P(Packaged, PackagedLevel, ::testing::ValuesIn(testkit::PackagedLevelNumbers()),
                         testkit::LevelTestName);
