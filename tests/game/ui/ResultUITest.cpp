// The result screen: the reward it shows and credits, its two forms, and where each of its buttons leads
// (the analytics event, the interstitial plan's counter, the next level or the same one again).
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/ResultUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/ui/ScreenTestKit.h"

using screenkit::Analytics;
using screenkit::Press;
using testkit::GameWorld;

namespace {

// Full node paths, matched by name. A renamed node would make a check for a hidden button pass for
// the wrong reason, so the first test expects each path to be shown in one form and hidden in the
// other.
constexpr const char* kContinue = "Canvas/ResultUI/ResultPanel/Card/ContinueButton";
constexpr const char* kRetry = "Canvas/ResultUI/ResultPanel/Card/RetryButton";
constexpr const char* kSkip = "Canvas/ResultUI/ResultPanel/Card/SkipBtn";

// Boots at `level` with 1000 coins and no lucky draw in the way, and plays into the level.
void Begin(GameWorld& g, int level) {
    // The data and the saved values are set before Boot, so the game starts with them. A test that
    // needs another saved value, such as the language, must also set it before calling Begin.
    g.UseData([](nlohmann::json& d) { d["luckyDraw"]["showInterval"] = 0; });
    g.prefs().SetInt("Level", level);
    g.prefs().SetInt("coins", 1000);
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.Frames(1);
}

}  // namespace

TEST(ResultScreen, AVictoryCreditsTheRewardItShowsOnceAndADefeatShowsNothing) {
    struct Case {
        bool success;
        const char* title;
        const char* colour;
    };
    for (const Case& c : {Case{true, "VICTORY!", "#FFF731"}, Case{false, "ALMOST!", "#FFFFFF"}}) {
        SCOPED_TRACE(c.title);
        for (unsigned seed : {1u, 2u, 3u}) {
            GameWorld g;
            // Seeded before the boot, so that all random draws of the run, the reward included,
            // repeat for the same seed.
            g.world->random().Seed(seed);
            Begin(g, 4);
            ResultUI* result = g.gm()->resultUI.get();
            result->ShowResult(c.success);
            // The expected credit is taken from the screen itself, which ties the label to the
            // balance: a label of 250 requires 1250 saved coins. The label must stay a plain
            // number for stoi to read it whole.
            const int shown = std::stoi(result->coinText->text);
            if (c.success) {
                EXPECT_GE(shown, 200);
                EXPECT_LE(shown, 499);
            } else {
                EXPECT_EQ(result->coinText->text, "0");
            }
            EXPECT_EQ(g.prefs().GetInt("coins"), 1000 + shown) << "credited and saved before any button";
            EXPECT_EQ(result->titleText->text, c.title);
            engine::Vec4 colour;
            // An assertion, because the comparison below means nothing if the colour could not be
            // parsed.
            ASSERT_TRUE(engine::ui::ParseHtmlColor(c.colour, colour));
            EXPECT_EQ(result->titleText->color, colour);
            EXPECT_EQ(result->levelText->text, "LEVEL 4") << "the level just played";
            EXPECT_EQ(result->rewardText->text, "REWARD:");
            EXPECT_EQ(result->SuccessImage->activeSelf(), c.success);
            EXPECT_EQ(result->FailImage->activeSelf(), !c.success);
            EXPECT_EQ(screenkit::Shown(g, kContinue), c.success);
            EXPECT_EQ(screenkit::Shown(g, kRetry), !c.success);
            EXPECT_EQ(screenkit::Shown(g, kSkip), !c.success);

            // Shown again in the same scene (the test key's second run): the same reward, nothing more credited.
            result->ShowResult(c.success);
            // With a reward of 250 the balance must still be 1250 here; a second credit would make
            // it 1500 and a new draw would change the label.
            EXPECT_EQ(result->coinText->text, std::to_string(shown));
            EXPECT_EQ(g.prefs().GetInt("coins"), 1000 + shown);

            const auto opened = g.world->trace().Of("screen");
            // Both calls trace the screen, even though only the first one credits coins.
            ASSERT_EQ(opened.size(), 2u);
            for (const auto& e : opened) {
                EXPECT_EQ(e.fields["name"], "result");
                EXPECT_EQ(e.fields["result"], c.success ? "victory" : "defeat");
                EXPECT_EQ(e.fields["reward"], shown);
            }
        }
    }
}

TEST(ResultScreen, TheVictoryOpensBehindTheDimmingMaskInThePlayersLanguage) {
    GameWorld g;
    g.prefs().SetString("Language", "cn");
    Begin(g, 2);
    g.gm()->ContinueGame();
    ResultUI* result = g.gm()->resultUI.get();
    // ContinueGame moves the shared mask under the result screen, and index 0 puts it ahead of the
    // screen's other children.
    EXPECT_EQ(g.gm()->mask->node().parent(), &result->node());
    EXPECT_EQ(g.gm()->mask->node().GetSiblingIndex(), 0);
    EXPECT_EQ(result->titleText->text, "胜利！");
    EXPECT_EQ(result->levelText->text, "关卡 2");
    EXPECT_EQ(result->continueBtnText->text, "继续");
    EXPECT_EQ(result->rewardText->text, "奖励：");
}

TEST(ResultScreen, ContinueSendsTheNextEventThenMovesOnToTheUnlockPanel) {
    GameWorld g;
    Begin(g, 12);
    g.gm()->ContinueGame();
    ASSERT_TRUE(Press(g, kContinue));
    // The whole list is compared, so opening the result adds no event of its own. The next event
    // carries level 12, the level just finished, although the saved level is 13 once the press
    // returns.
    EXPECT_EQ(Analytics(g), (std::vector<std::string>{"qv_game_start Level_12", "qv_game_next Level_12"}));
    EXPECT_EQ(g.prefs().GetInt("Level"), 13);
    EXPECT_TRUE(g.gm()->resultUI->unlockPanel->activeSelf());
    EXPECT_FALSE(g.gm()->resultUI->reward->activeSelf()) << "the reward line goes when the player goes on";
    EXPECT_EQ(g.prefs().GetInt("FirstPlanRetryLevelCount"), 1) << "the unlock panel counts for the plan";
}

TEST(ResultScreen, SkipAndRetryLeaveTheLostLevelThroughTheirOwnWays) {
    struct Case {
        const char* button;
        const char* event;
        int levelAfter;
        int retriesAfter;
    };
    // Skipping moves from level 3 to 4 and leaves the retry counter at 0, while retrying stays on
    // 3 and counts 1.
    for (const Case& c : {Case{kSkip, "qv_game_next Level_3", 4, 0}, Case{kRetry, "qv_game_retry Level_3", 3, 1}}) {
        SCOPED_TRACE(c.button);
        GameWorld g;
        Begin(g, 3);
        // Ends the level as lost, the only form of the screen that shows these two buttons.
        g.gm()->FinishStory();
        ASSERT_TRUE(Press(g, c.button));
        EXPECT_EQ(Analytics(g).back(), c.event);
        EXPECT_TRUE(g.world->sceneLoadPending());
        // Lets the pending load finish. The manager is fetched anew below, since the old one
        // belongs to the scene that was replaced.
        g.Frames(2);
        EXPECT_EQ(g.gm()->curLevel, c.levelAfter);
        EXPECT_EQ(g.prefs().GetInt("FirstPlanRetryLevelCount"), c.retriesAfter);
    }
}

// A retry counts for the first plan before the reload asks the plan: with one retry needed, it is due.
TEST(ResultScreen, ARetryCountsForTheInterstitialPlan) {
    GameWorld g;
    // One retry is enough here, and the empty list names no level that could make an advertisement
    // due by itself.
    g.UseData([](nlohmann::json& d) {
        d["adsConfig"]["masterSwitch"] = 1;
        d["adsConfig"]["switchAdsPlanLevel"] = 100;
        d["adsConfig"]["retryLevelCount"] = 1;
        d["adsConfig"]["firstPlanAdLevel"] = nlohmann::json::array();
    });
    g.Boot();
    g.Frames(30);
    g.gm()->FinishStory();
    ASSERT_TRUE(Press(g, kRetry));
    // Checks the writes in order, because the final value 0 alone would look the same as a retry
    // that was never counted. No frame runs after the press, so both the count and its reset
    // happen within it.
    EXPECT_EQ(g.Writes("FirstPlanRetryLevelCount"), (std::vector<nlohmann::json>{1, 0}));
}

TEST(ResultScreen, TheSkipAsAnAdvertisementsRewardSkipsWhenCalled) {
    GameWorld g;
    Begin(g, 5);
    g.gm()->FinishStory();
    // Only hands the skip over as the reward callback; the level does not change until the test
    // calls it, as an advertisement would on completion.
    g.gm()->resultUI->LoadSceneCallBack();
    ASSERT_TRUE(SDKManager::successCallback);
    SDKManager::successCallback();
    EXPECT_EQ(g.prefs().GetInt("Level"), 6);
    g.Frames(2);
    // The callback is static and outlives the scene, so one left behind could later call into a
    // screen that no longer exists.
    EXPECT_FALSE(SDKManager::successCallback) << "the screen that set it has gone with its scene";
}
