// The back key (Escape) in the play scene and the shop scene: it closes the topmost open panel as the
// panel's own close control does, one panel a press, and does nothing where closing would move on a level
// or give something up, or where the panel cannot be declined yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/core/Scenes.h"
#include "game/ui/BackKey.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"
#include "tests/game/ui/ScreenTestKit.h"

namespace {

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.Boot();
        g.Frames(40);
    }
    // One press of the key, as the window reports it: down on one frame, up on the next.
    void Escape() {
        g.world->input().KeyPress(engine::Key::Escape);
        g.Frames(1);
        g.world->input().KeyRelease(engine::Key::Escape);
        g.Frames(1);
    }
    // The "back" events as "panel" or "panel kept".
    std::vector<std::string> Backs() const {
        std::vector<std::string> out;
        for (const auto& e : g.world->trace().Of("back"))
            out.push_back(e.fields["panel"].get<std::string>() + (e.fields.contains("closed") ? " kept" : ""));
        return out;
    }
    bool Open(const char* path) { return screenkit::Shown(g, path); }

    testkit::GameWorld g;
};

TEST_F(BackKeyTest, NothingOpenDoesNothing) {
    Escape();
    EXPECT_EQ(Backs(), std::vector<std::string>{"none"});
    EXPECT_EQ(g.gm()->gp, GamePhase::Prepare) << "the level has not started";
}

TEST_F(BackKeyTest, TheLanguageButtonsCloseFirstThenTheSettings) {
    g.gm()->ShowSettings();
    g.gm()->settingsUI->ToggleLanguage(true);
    g.Frames(1);
    Escape();
    EXPECT_FALSE(Open("Canvas/SettingsUI/LanguagePanel"));
    EXPECT_TRUE(Open("Canvas/SettingsUI"));
    Escape();
    EXPECT_FALSE(Open("Canvas/SettingsUI"));
    EXPECT_TRUE(Open("Canvas/PlayUI"));
    EXPECT_EQ(Backs(), (std::vector<std::string>{"language", "settings"}));
}

TEST_F(BackKeyTest, TheShopClosesBackToTheHud) {
    g.gm()->EnterShop(true);
    g.Frames(2);
    Escape();
    EXPECT_FALSE(Open("Canvas/ShopUI"));
    EXPECT_FALSE(Open("Canvas/ShopBg"));
    EXPECT_TRUE(Open("Canvas/PlayUI"));
}

TEST_F(BackKeyTest, TheLuckyDrawClosesOnlyOnceItCanBeDeclined) {
    g.gm()->EnterLuckDraw(true);
    g.Frames(2);
    Escape();
    EXPECT_TRUE(Open("Canvas/LuckDrawUI")) << "no way out is shown yet";
    EXPECT_FALSE(Open("Canvas/PlayUI"));
    g.Run(2.0);
    ASSERT_TRUE(Open("Canvas/LuckDrawUI/NoThanks"));
    Escape();
    EXPECT_EQ(Backs(), (std::vector<std::string>{"luck kept", "luck"}));
    ASSERT_EQ(g.world->trace().Of("wheel").back().fields["action"], "finish") << "the visit ended as declined";
}

TEST_F(BackKeyTest, TheRatePromptClosesAndTheVictoryStays) {
    const int rated = G::dc.gd.rateGame.displayLevels.at(0);
    g.prefs().SetInt("Level", rated);
    g.gm()->ContinueGame();
    g.Frames(2);
    Escape();  // the question is not up yet
    EXPECT_TRUE(Open("Canvas/RateGamePanel"));
    g.Run(0.6);
    Escape();
    EXPECT_FALSE(Open("Canvas/RateGamePanel"));
    EXPECT_TRUE(Open("Canvas/ResultUI/ResultPanel"));
    Escape();  // the victory's only way on is to continue: the key leaves that to the player
    EXPECT_TRUE(Open("Canvas/ResultUI/ResultPanel"));
    EXPECT_EQ(g.prefs().GetInt("Level"), rated);
    EXPECT_EQ(Backs(), (std::vector<std::string>{"rate kept", "rate", "result kept"}));
}

TEST_F(BackKeyTest, TheReviveIsDeclinedIntoTheDefeatWhichStays) {
    g.gm()->GameStart();
    g.Frames(2);
    g.gm()->Revenge();
    g.Frames(2);
    Escape();
    EXPECT_FALSE(Open("Canvas/RevengUI"));
    ASSERT_TRUE(Open("Canvas/ResultUI/ResultPanel"));
    EXPECT_FALSE(g.gm()->resultUI->isSuccess);
    EXPECT_TRUE(Open("Canvas/ResultUI/ResultPanel/Card/SkipBtn"));
    Escape();  // never a skip of the level, nor a retry
    EXPECT_TRUE(Open("Canvas/ResultUI/ResultPanel/Card/SkipBtn"));
    EXPECT_EQ(g.prefs().GetInt("Level", 1), 1);
    EXPECT_FALSE(g.world->sceneLoadPending());
    EXPECT_EQ(Backs(), (std::vector<std::string>{"revive", "result kept"}));
}

// What a browser page asks before it keeps the back gesture for the game: any open panel counts, even one
// the key cannot close yet; nothing open lets the gesture leave the page.
TEST_F(BackKeyTest, SaysWhetherAPanelIsOpen) {
    BackKey* key = g.world->Find("Canvas")->GetComponent<BackKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->HasOpenPanel());
    g.gm()->EnterShop(true);
    g.Frames(2);
    EXPECT_TRUE(key->HasOpenPanel());
    Escape();
    EXPECT_FALSE(key->HasOpenPanel());
    g.gm()->EnterLuckDraw(true);
    g.Frames(2);
    EXPECT_TRUE(key->HasOpenPanel()) << "open, though it cannot be declined yet";
}

TEST_F(BackKeyTest, TheShopSceneGoesBackToThePlayScene) {
    g.gm()->GoToShopScene();
    g.Frames(3);
    ASSERT_EQ(g.world->activeScene(), Scenes::SHOP_SCENE);
    Escape();
    g.Frames(2);
    EXPECT_EQ(g.world->activeScene(), Scenes::PLAY_SCENE);
}

}  // namespace
