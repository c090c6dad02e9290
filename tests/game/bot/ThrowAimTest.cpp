// The bot's throw: the aim it picks from the lines it can draw, and its gesture replayed through the real
// input path of a headless play scene in phase ThrowShield.
#include <gtest/gtest.h>

#include <set>

#include "game/bot/ThrowAim.h"
#include "game/ui/ResultUI.h"
#include "tests/game/throw/ThrowTestKit.h"

using throwkit::kCentreX;
using throwkit::kFingerY;
using throwkit::ThrowWorld;

namespace {

// Feeds the gesture one step a frame, then runs until the throw has ended the level.
void Play(ThrowWorld& c, const ThrowGesture& g) {
    for (size_t i = 0; i < g.steps.size(); ++i) {
        g.Feed(c.g.world->input(), i);
        c.g.Frames(1);
    }
    c.RunUntilThrowEnds();
}

}  // namespace

TEST(ThrowAim, TheGestureIsAPressOneMoveADegreeAndARelease) {
    struct Case {
        int angle;
        std::vector<engine::Vec2> moves;
    };
    const engine::Vec2 at{500.f, 700.f};
    const Case cases[] = {
        {-3, {{496.f, 700.f}, {492.f, 700.f}, {488.f, 700.f}}},
        {2, {{504.f, 700.f}, {508.f, 700.f}}},
        {0, {{500.f, 704.f}}},  // a move that does not turn: the line is drawn only after a move
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        const ThrowGesture g = ThrowAim::Gesture(k.angle, at);
        EXPECT_EQ(g.angle, k.angle);
        ASSERT_EQ(g.steps.size(), k.moves.size() + 2);
        EXPECT_EQ(g.steps.front().kind, ThrowGesture::Kind::Press);
        EXPECT_EQ(g.steps.front().position, at);
        for (size_t i = 0; i < k.moves.size(); ++i) {
            EXPECT_EQ(g.steps[i + 1].kind, ThrowGesture::Kind::Move);
            EXPECT_EQ(g.steps[i + 1].position, k.moves[i]);
        }
        EXPECT_EQ(g.steps.back().kind, ThrowGesture::Kind::Release);
        EXPECT_EQ(g.steps.back().position, k.moves.back());
    }
}

// The bot's throw on each packaged level.
namespace {
class ThrowAimOnALevel : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(ThrowAimOnALevel, TheGestureThrowsThroughTheKeyEnemyAndKillsTheSquad) {
    const int level = GetParam();
    const size_t squad = testkit::PackagedData()["levels"][level - 1]["enemys"].size();
    ThrowWorld c;
    c.BootToThrow(level);
    const ThrowAim::Choice choice = ThrowAim::Choose(*c.line());
    EXPECT_TRUE(choice.chain) << "a line reaches the key enemy first";
    EXPECT_EQ(choice.members, static_cast<int>(squad));
    Play(c, ThrowAim::Gesture(choice.angle, {kCentreX, kFingerY}));
    auto t = c.Events("throw");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["angle"], choice.angle) << "the gesture left the aim it chose";
    EXPECT_EQ(t[0].fields["key"], true);
    const std::vector<int> dead = c.Ids("dies");  // a member the chain passes again falls again
    EXPECT_EQ(std::set<int>(dead.begin(), dead.end()).size(), squad);
    EXPECT_EQ(c.gm()->gp, GamePhase::GameOver) << "the level is won";
    c.g.Run(5.0);  // the squad goes, he runs on to the next island, and the result shows
    ASSERT_TRUE(c.gm()->resultUI);
    EXPECT_TRUE(c.gm()->resultUI->node().activeInHierarchy());
    EXPECT_TRUE(c.gm()->resultUI->isSuccess);
}

INSTANTIATE_TEST_SUITE_P(Packaged, ThrowAimOnALevel, ::testing::ValuesIn(testkit::PackagedLevelNumbers()),
                         testkit::LevelTestName);

TEST(ThrowAim, WithoutALineToTheKeyEnemyItThrowsThroughTheMostMembers) {
    ThrowWorld c;
    c.BootToThrow(1);
    c.LayOut(-9, {1, 3});  // the key enemy stands far off to the side, out of every aim
    const ThrowAim::Choice choice = ThrowAim::Choose(*c.line());
    EXPECT_FALSE(choice.chain);
    EXPECT_EQ(choice.members, 2);
    Play(c, ThrowAim::Plan(*c.line(), {kCentreX, kFingerY}));
    auto t = c.Events("throw");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["angle"], choice.angle);
    EXPECT_EQ(t[0].fields["ids"], nlohmann::json::array({1, 3}));
    EXPECT_EQ(c.Ids("dies"), (std::vector<int>{1, 3}));
    EXPECT_EQ(c.gm()->gp, GamePhase::GameOver);
}
