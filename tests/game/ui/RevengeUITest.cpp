// The revive offer: its countdown on real time while game time stands still, the taps that shorten it, and
// its two ways out (revive: the play scene again at the wave reached; refuse or run out: the defeat).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/ui/Label.h"
#include "game/ui/ResultUI.h"
#include "game/ui/RevengeUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/ui/ScreenTestKit.h"

using screenkit::Press;
using testkit::GameWorld;

namespace {

// The node's name in the scene is RevengUI, without the second e, unlike the class. These paths
// must follow the scene's spelling or Press finds nothing.
constexpr const char* kRevive = "Canvas/RevengUI/Card/ReviveButton";
constexpr const char* kNoThanks = "Canvas/RevengUI/Card/NoThanks";
constexpr const char* kTapArea = "Canvas/RevengUI/TapArea";

// Plays into wave 1 and dies there: the offer opens 1 s later, with time frozen.
RevengeUI* Offer(GameWorld& g) {
    // Wave 1 rather than 0 lets the revive test tell a kept wave from a fresh start. The result is
    // null when the offer did not open.
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.gm()->curWave = 1;
    g.gm()->GameOver();
    g.Run(1.0);
    EXPECT_EQ(g.gm()->gp, GamePhase::Revenge);
    return g.gm()->revengUI ? g.gm()->revengUI->GetComponent<RevengeUI>() : nullptr;
}

std::vector<int> Shown(const GameWorld& g) {
    std::vector<int> out;
    for (const auto& e : g.world->trace().Of("countdown")) out.push_back(e.fields["value"].get<int>());
    return out;
}

// Counts openings of the result screen whether won or lost, each comparison adding 0 or 1. Tests
// that care about the outcome check isSuccess as well.
int Defeats(const GameWorld& g) {
    int n = 0;
    for (const auto& e : g.world->trace().Of("screen")) n += e.fields["name"] == "result" && e.fields["open"] == true;
    return n;
}

}  // namespace

TEST(ReviveOffer, CountsDownFromTenOnRealTimeAndEndsInTheDefeatAboutNineAndAHalfSecondsLater) {
    GameWorld g;
    RevengeUI* revive = Offer(g);
    ASSERT_NE(revive, nullptr);
    // Both clocks are read once the offer is open, so the one-second delay before it is not part
    // of either measurement.
    const double openedAt = g.world->time().unscaledTime();
    const double gameTime = g.world->time().time();
    g.Run(0.4);
    EXPECT_EQ(revive->countdownText->text, "10");
    EXPECT_EQ(revive->title->text, "Revive countdown");
    EXPECT_EQ(revive->reviveBtnText->text, "Revive");
    EXPECT_EQ(revive->refuseBtnText->text, "No, thanks");
    while (Defeats(g) == 0 && g.world->time().unscaledTime() < openedAt + 20.0) g.Frames(1);
    // The count starts at 10.5 and shows its whole part: after 9.5 s it reaches 1.0, and just
    // below that the whole part is 0, which ends the offer. This is why the trace below runs from
    // 10 to 1 and never holds a 0.
    EXPECT_NEAR(g.world->time().unscaledTime() - openedAt, 9.5, 0.05);
    EXPECT_EQ(Shown(g), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_NEAR(g.world->time().time(), gameTime, 1e-9) << "game time stood still the whole while";
    EXPECT_FALSE(g.gm()->resultUI->isSuccess);
    EXPECT_FALSE(g.gm()->revengUI->activeSelf());
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.f);
    const auto screens = screenkit::Screens(g);
    EXPECT_EQ(screens.back(), "result open");
    // Only requires that the closing was traced somewhere; its place relative to the opened result
    // is not checked.
    EXPECT_NE(std::find(screens.begin(), screens.end(), "revive closed"), screens.end());
}

TEST(ReviveOffer, TapsTakeASecondOffEachAndTenOfThemEndItAtOnce) {
    for (int taps : {10, 11, 14}) {  // 11 and more take the count below 0 in one frame: it ends all the same
        SCOPED_TRACE(std::to_string(taps) + " taps");
        GameWorld g;
        RevengeUI* revive = Offer(g);
        g.Frames(2);
        // No frame runs between the taps, so the countdown sees them all at once: ten leave 0.5,
        // eleven leave -0.5 and fourteen leave -3.5. An end tested only for exactly 0 would miss
        // the last two.
        for (int i = 0; i < taps; ++i) ASSERT_TRUE(Press(g, kTapArea));
        EXPECT_FLOAT_EQ(revive->initTime, 10.5f - taps);
        g.Frames(1);
        EXPECT_EQ(Defeats(g), 1);
        g.Run(2.0);
        EXPECT_EQ(Defeats(g), 1) << "the defeat opens once";
        // Revenge is the delayed call that opened the offer; a delayed FinishStory would come
        // after it in the list.
        EXPECT_EQ(g.Invoked().back(), "Revenge") << "no delayed FinishStory either";
    }
}

TEST(ReviveOffer, OneTapShowsOneSecondLessAtOnce) {
    GameWorld g;
    RevengeUI* revive = Offer(g);
    g.Frames(2);
    ASSERT_TRUE(Press(g, kTapArea));
    g.Frames(1);
    // One tap turns 10.5 into 9.5, shown as 9 because the fraction is dropped.
    EXPECT_EQ(revive->countdownText->text, "9");
}

TEST(ReviveOffer, ReviveReloadsThePlaySceneWithTimeRunningAndTheReviveKept) {
    GameWorld g;
    Offer(g);
    ASSERT_TRUE(Press(g, kRevive));
    // Game time must run again before the new scene loads, or the revived level would start
    // frozen.
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.f);
    EXPECT_TRUE(g.world->sceneLoadPending());
    g.Frames(2);
    g.Run(0.5);
    // The test never calls GameStart after the reload, so the new scene has to enter play by
    // itself.
    EXPECT_EQ(g.gm()->gp, GamePhase::Play) << "the revived level plays on at once";
    EXPECT_EQ(g.gm()->curWave, 1);
    EXPECT_EQ(Defeats(g), 0);
}

TEST(ReviveOffer, NoThanksEndsTheLevelAsLost) {
    GameWorld g;
    Offer(g);
    ASSERT_TRUE(Press(g, kNoThanks));
    EXPECT_EQ(Defeats(g), 1);
    EXPECT_FALSE(g.gm()->resultUI->isSuccess);
    EXPECT_FALSE(screenkit::Shown(g, kRevive));
    // Longer than the full 9.5 s countdown, so a count still running behind the hidden offer would
    // open a second defeat.
    g.Run(12.0);
    EXPECT_EQ(Defeats(g), 1) << "the hidden countdown ends nothing more";
}

TEST(ReviveOffer, TheReviveAsAnAdvertisementsRewardRevivesWhenCalled) {
    GameWorld g;
    RevengeUI* revive = Offer(g);
    revive->LoadSceneCallBack();
    ASSERT_TRUE(SDKManager::successCallback);
    // Calls the stored reward directly and must have the same effect as pressing the revive
    // button: a pending load and game time running.
    SDKManager::successCallback();
    EXPECT_TRUE(g.world->sceneLoadPending());
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.f);
    g.Frames(1);
    EXPECT_FALSE(SDKManager::successCallback) << "gone with the screen that set it";
}
