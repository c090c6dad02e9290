// The interstitial plan that every reload advances, with its stored counters.
#include <gtest/gtest.h>

#include <chrono>

#include "game/data/StoredTime.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// Boots with the packaged data whose ads settings are changed by `edit`, runs the first frame.
void Start(GameWorld& g, const std::function<void(nlohmann::json&)>& edit) {
    g.UseData([&](nlohmann::json& d) { edit(d["adsConfig"]); });
    g.Boot();
    g.Frames(1);
}

}  // namespace

TEST(AdPlan, WithTheMasterSwitchOffReloadsLeaveTheCountersAlone) {
    GameWorld g;
    g.prefs().SetInt("Level", 30);  // second plan by level
    Start(g, [](nlohmann::json& a) { a["masterSwitch"] = 0; });
    EXPECT_EQ(g.gm()->adPlan, ShowAdPlan::SecondPlan);
    EXPECT_FALSE(g.gm()->IsInterstitialAd());
    g.gm()->ReloadLevel();
    EXPECT_TRUE(g.Writes("SecondPlanNextLevelCount").empty());
    EXPECT_TRUE(g.Writes("FirstPlanRetryLevelCount").empty());
}

TEST(AdPlan, SecondPlanAnswersEveryIntervalReloads) {
    GameWorld g;
    g.prefs().SetInt("Level", 25);
    Start(g, [](nlohmann::json& a) {
        a["masterSwitch"] = 1;
        a["switchAdsPlanLevel"] = 20;
        a["secondPlanIntervalLevel"] = 3;
    });
    std::vector<bool> answers;
    for (int i = 0; i < 4; ++i) answers.push_back(g.gm()->IsInterstitialAd());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(g.Writes("SecondPlanNextLevelCount"), (std::vector<nlohmann::json>{1, 2, 3, 0, 1}));
}

TEST(AdPlan, FirstPlanShowsOnListedLevelsAndAfterEnoughRetries) {
    struct Case {
        int level;
        int retries;
        int retryLevelCount;
        bool answer;
        int retriesAfter;
    };
    const Case cases[] = {
        {5, 1, 3, true, 1},   // a listed level: the counter is untouched
        {6, 1, 3, false, 1},  // not enough retries yet
        {6, 3, 3, true, 0},   // enough: due, and the counter starts again
        {7, 0, 0, true, 0},   // retryLevelCount 0: every call that is not on a listed level is due
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", retries " + std::to_string(c.retries));
        GameWorld g;
        g.prefs().SetInt("Level", c.level);
        g.prefs().SetInt("FirstPlanRetryLevelCount", c.retries);
        Start(g, [&](nlohmann::json& a) {
            a["masterSwitch"] = 1;
            a["switchAdsPlanLevel"] = 100;
            a["firstPlanAdLevel"] = {5, 8};
            a["retryLevelCount"] = c.retryLevelCount;
        });
        ASSERT_EQ(g.gm()->adPlan, ShowAdPlan::FirstPlan);
        EXPECT_EQ(g.gm()->IsInterstitialAd(), c.answer);
        EXPECT_EQ(g.prefs().GetInt("FirstPlanRetryLevelCount"), c.retriesAfter);
    }
}

TEST(AdPlan, ThePlayerOfSwitchDaysAgoToTheDayIsInTheSecondPlan) {
    using namespace std::chrono;
    struct Case {
        hours ago;
        ShowAdPlan plan;
    };
    for (const Case& c :
         {Case{hours(3 * 24 + 1), ShowAdPlan::SecondPlan}, Case{hours(3 * 24 - 1), ShowAdPlan::FirstPlan}}) {
        GameWorld g;
        g.prefs().SetString("first_login_time", StoredTime::Encode(StoredTime::Clock::now() - c.ago));
        g.prefs().SetString("login_time", StoredTime::Encode(StoredTime::Clock::now()));
        Start(g, [](nlohmann::json& a) {
            a["switchAdsPlanDays"] = 3;
            a["switchAdsPlanLevel"] = 100;
        });
        EXPECT_EQ(g.gm()->adPlan, c.plan) << c.ago.count() << " hours";
    }
}

// A stored first start that is no time (not a number, or beyond the clock) counts as absent: the first plan
// stays, and one escaped line says so however often the play scene loads.
TEST(AdPlan, AStoredFirstStartThatIsNoTimeCountsAsAbsentAndIsLoggedOnce) {
    for (const char* stored : {"0", "1234567890123456789", "yesterday", "\x1b[2J"}) {
        SCOPED_TRACE(stored);
        GameWorld g;
        g.prefs().SetString("first_login_time", stored);
        g.prefs().SetString("login_time", StoredTime::Encode(StoredTime::Clock::now()));
        engine::Log::Clear();
        Start(g, [](nlohmann::json& a) {
            a["switchAdsPlanDays"] = 0;  // any real first start would mean the second plan
            a["switchAdsPlanLevel"] = 100;
        });
        EXPECT_EQ(g.gm()->adPlan, ShowAdPlan::FirstPlan);
        g.gm()->ReloadLevel();
        g.Frames(3);
        ASSERT_EQ(g.world->trace().Of("scene_load").size(), 3u) << "the plan is made again";  // start-up, play, reload
        std::vector<std::string> said;
        for (const auto& line : engine::Log::Recent())
            if (line.text.find("first_login_time") != std::string::npos) said.push_back(line.text);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].find('\x1b'), std::string::npos) << said[0];
    }
}

TEST(AdPlan, RewardedOffersAreGrantedAtOnce) {
    GameWorld g;
    Start(g, [](nlohmann::json&) {});
    int granted = 0;
    g.gm()->ButtonOnClickByRewardedAd("plmt_revive", [&] { ++granted; });
    EXPECT_EQ(granted, 1);
    g.gm()->ButtonOnClickByRewardedAd("plmt_only");
    EXPECT_EQ(g.gm()->_placement, "plmt_only");
    EXPECT_EQ(granted, 1);
}

// Each event carries the stored level ("Level_" + level, and "-" + the detail for rewards and interstitials).
TEST(AdPlan, AnalyticsEventsCarryTheStoredLevel) {
    GameWorld g;
    g.prefs().SetInt("Level", 12);
    Start(g, [](nlohmann::json&) {});
    GameManager* gm = g.gm();
    gm->EventGameNext();
    gm->EventGameRetry();
    gm->EventGameRevive();
    gm->EventGameSkip();
    g.prefs().SetInt("Level", 3);
    gm->EventGameReward("x");
    gm->EventGameInterstitial("plmt_Luck_Big");
    std::vector<std::string> sent;
    for (const auto& e : g.world->trace().Of("analytics"))
        sent.push_back(e.fields["name"].get<std::string>() + " " + e.fields["value"].get<std::string>());
    EXPECT_EQ(sent,
              (std::vector<std::string>{"qv_game_start Level_12", "qv_game_next Level_12", "qv_game_retry Level_12",
                                        "qv_game_revive Level_12", "qv_game_skip Level_12", "qv_game_reward Level_3-x",
                                        "qv_game_interstitial Level_3-plmt_Luck_Big"}));
}
