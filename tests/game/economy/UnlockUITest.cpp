// The unlock panel: the bar that fills panel by panel, the goods handed out when it is full (taken, taken
// after an advertisement, or refused), goods owned already passed over, and what is stored when.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/economy/UnlockUI.h"
#include "game/ui/Picture.h"
#include "game/ui/ResultUI.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

constexpr const char* kAd = "Canvas/ResultUI/UnlockPanel/Card/AdBtn";
constexpr const char* kTake = "Canvas/ResultUI/UnlockPanel/Card/UnAdBtn";
constexpr const char* kContinue = "Canvas/ResultUI/UnlockPanel/Card/ContinueBtn";
constexpr const char* kRefuse = "Canvas/ResultUI/UnlockPanel/Card/RefuseBtn";

// The packaged data without the lucky draw; the first goods of the sequence (the shield "shield_2",
// unlockGoods[2]) with `levelNum` panels and `ad`.
void UseData(GameWorld& g, int levelNum, int ad) {
    g.UseData([&](nlohmann::json& d) {
        d["luckyDraw"]["showInterval"] = 0;
        d["unlockGoods"][2]["levelNum"] = levelNum;
        d["unlockGoods"][2]["ad"] = ad;
    });
}

// The goods record at unlock order `order`.
nlohmann::json& AtOrder(nlohmann::json& d, int order) {
    for (auto& goods : d["unlockGoods"])
        if (goods["unlockOrder"] == order) return goods;
    ADD_FAILURE() << "no goods at order " << order;
    return d["unlockGoods"][0];
}

bool Shown(GameWorld& g, const char* path) { return g.world->Find(path) != nullptr; }

bool Press(GameWorld& g, const char* path) {
    engine::Node* n = g.world->Find(path);
    auto* button = n ? n->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

// Wins the level of the scene just loaded and goes on: the unlock panel opens and runs its opening until
// its buttons are there.
UnlockUI* Panel(GameWorld& g) {
    g.Frames(2);
    g.gm()->NextLevel(false);
    EXPECT_TRUE(g.gm()->resultUI->unlockPanel->activeInHierarchy());
    g.Run(4.0);
    return g.gm()->resultUI->unlockPanel->GetComponent<UnlockUI>();
}

// Presses `path` and lets the scene reload.
void Choose(GameWorld& g, const char* path) {
    ASSERT_TRUE(Press(g, path)) << path;
    EXPECT_TRUE(g.world->sceneLoadPending());
    g.Frames(1);
}

}  // namespace

// levelNum 3, a fresh start: 1/3, 2/3, then full; the goods is taken and the bar starts on the next goods.
TEST(UnlockPanel, AGoodsOfThreeLevelsFillsTheBarOverThreePanels) {
    GameWorld g;
    UseData(g, 3, 0);
    g.Boot();
    const float ends[] = {1.f / 3.f, 2.f / 3.f};
    for (int panel = 0; panel < 2; ++panel) {
        SCOPED_TRACE("panel " + std::to_string(panel + 1));
        UnlockUI* unlock = Panel(g);
        EXPECT_TRUE(unlock->isShield);
        EXPECT_EQ(unlock->unlockGoodIndex, 2);
        EXPECT_EQ(unlock->needLevelNum, 3);
        EXPECT_EQ(unlock->unlockLevel, panel + 1);
        EXPECT_FLOAT_EQ(unlock->progressOrigin, panel == 0 ? 0.f : ends[0]);
        EXPECT_FLOAT_EQ(unlock->progressEnd, ends[panel]);
        EXPECT_LE(unlock->mask->fillAmount(), 1.f - ends[panel]);
        EXPECT_GT(unlock->mask->fillAmount(), 1.f - ends[panel] - 0.05f) << "shrunk to the new fill, not far past";
        EXPECT_FLOAT_EQ(g.prefs().GetFloat("UnlockGoodProgress"), ends[panel]);
        EXPECT_TRUE(Shown(g, kContinue));
        EXPECT_FALSE(Shown(g, kTake));
        EXPECT_FALSE(Shown(g, kAd));
        EXPECT_TRUE(unlock->unlocking->activeSelf());
        Choose(g, kContinue);
    }
    UnlockUI* unlock = Panel(g);
    EXPECT_FLOAT_EQ(unlock->progressEnd, 1.f) << "exactly 1 is full";
    EXPECT_FLOAT_EQ(unlock->mask->fillAmount(), 0.f);
    EXPECT_TRUE(unlock->unlocked->activeSelf());
    EXPECT_TRUE(Shown(g, kTake));
    EXPECT_FALSE(Shown(g, kContinue));
    EXPECT_FALSE(Shown(g, kRefuse)) << "a goods without advertisement cannot be refused";
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 1) << "the bar moves on with the player's choice";

    // Taking it stores the goods and the bar's restart together: whenever the file is written, it holds all.
    auto traced = g.prefs().onWrite;
    std::vector<std::vector<int>> onFile;
    g.prefs().onWrite = [&](std::string_view key, const nlohmann::json& value) {
        if (traced) traced(key, value);
        auto file = engine::Store::Open(g.prefs().file().parent_path());
        onFile.push_back({file->GetInt("shield_index_shield_2"), file->GetInt("CurUnlockId", 1),
                          file->GetInt("UnlockLevel"), int(file->GetFloat("UnlockGoodProgress") * 100.f)});
    };
    Choose(g, kTake);
    g.prefs().onWrite = traced;
    ASSERT_FALSE(onFile.empty());
    for (const auto& row : onFile) EXPECT_EQ(row, (std::vector<int>{1, 2, 0, 0}));

    unlock = Panel(g);
    EXPECT_FALSE(unlock->isShield) << "on to the next goods, an outfit";
    EXPECT_EQ(unlock->unlockGoodIndex, 2);
    EXPECT_FLOAT_EQ(unlock->progressOrigin, 0.f);
    nlohmann::json packaged = testkit::PackagedData();
    const int nextLevels = AtOrder(packaged, 2)["levelNum"];
    ASSERT_GT(nextLevels, 0);
    EXPECT_FLOAT_EQ(unlock->progressEnd, 1.f / float(nextLevels));
}

TEST(UnlockPanel, AGoodsOfOneLevelIsEarnedOnItsFirstPanelAndAnAdvertisedOneMayBeRefusedLater) {
    for (int ad : {0, 1}) {
        SCOPED_TRACE("ad " + std::to_string(ad));
        GameWorld g;
        UseData(g, 1, ad);
        g.Boot();
        g.Frames(2);
        g.gm()->NextLevel(false);
        g.Run(2.3);  // pop-in, cover, the take button's pop-in
        UnlockUI* unlock = g.gm()->resultUI->unlockPanel->GetComponent<UnlockUI>();
        EXPECT_FLOAT_EQ(unlock->progressEnd, 1.f);
        EXPECT_EQ(Shown(g, kAd), ad == 1);
        EXPECT_EQ(Shown(g, kTake), ad == 0);
        EXPECT_FALSE(Shown(g, kRefuse));
        g.Run(1.6);  // the 1.5 s before the refuse button
        EXPECT_EQ(Shown(g, kRefuse), ad == 1);
    }
}

TEST(UnlockPanel, ARefusedAdvertisedGoodsIsNotGivenAndTheBarMovesOn) {
    GameWorld g;
    UseData(g, 1, 1);
    g.prefs().SetInt("Level", 4);
    g.Boot();
    Panel(g);
    Choose(g, kRefuse);
    EXPECT_EQ(g.prefs().GetInt("shield_index_shield_2"), 0);
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 2);
    EXPECT_EQ(g.prefs().GetInt("UnlockLevel"), 0);
    EXPECT_EQ(g.prefs().GetInt("Level"), 5);
    UnlockUI* unlock = Panel(g);
    EXPECT_FALSE(unlock->isShield) << "the next panels work towards the following order";
    bool stillLockable = false;
    for (const UnlockGoods& goods : g.gm()->lockItemList) stillLockable |= goods.unlockOrder == 1;
    EXPECT_TRUE(stillLockable) << "the shield can still be won in the shop or on the wheel";
}

// The goods of order 1 as UseData makes it, owned already (bought in the shop since), and the outfit of order
// 2 after it taking `nextLevelNum` panels, given without an advertisement.
void UseDataWithTheFirstOwned(GameWorld& g, int nextLevelNum) {
    g.UseData([&](nlohmann::json& d) {
        d["luckyDraw"]["showInterval"] = 0;
        AtOrder(d, 1)["levelNum"] = 3;
        AtOrder(d, 2)["levelNum"] = nextLevelNum;
        AtOrder(d, 2)["ad"] = 0;
    });
    g.prefs().SetInt("shield_index_shield_2", 1);
}

TEST(UnlockPanel, AGoodsOwnedAlreadyIsPassedOverAndTheBarCarriesOnForTheNext) {
    GameWorld g;
    UseDataWithTheFirstOwned(g, 4);
    g.prefs().SetInt("UnlockLevel", 2);
    g.prefs().SetFloat("UnlockGoodProgress", 0.5f);
    g.Boot();
    UnlockUI* unlock = Panel(g);
    EXPECT_FALSE(unlock->isShield);
    EXPECT_EQ(unlock->unlockItemId(), 2);
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 2) << "moved on to the goods the panel works towards";
    EXPECT_EQ(unlock->unlockLevel, 3);
    EXPECT_FLOAT_EQ(unlock->progressOrigin, 0.5f);
    EXPECT_FLOAT_EQ(unlock->progressEnd, 3.f / 4.f);
    EXPECT_TRUE(Shown(g, kContinue));
}

// The panels carried over reach or pass the levelNum of the goods found instead: the progress is stored as
// counted, past 1 when they pass it, the bar shows full (not fuller), and that goods is earned on this panel.
TEST(UnlockPanel, PanelsCarriedOverToAGoodsOfFewerLevelsEarnItOnThatPanel) {
    struct Case {
        const char* what;
        int unlockLevel;
        float progress;
    };
    for (const Case& c : {Case{"reaching its levelNum", 1, 1.f / 3.f}, Case{"passing it", 2, 2.f / 3.f},
                          Case{"a stored bar above full", 2, 1.5f}}) {
        SCOPED_TRACE(c.what);
        GameWorld g;
        UseDataWithTheFirstOwned(g, 2);
        g.prefs().SetInt("UnlockLevel", c.unlockLevel);
        g.prefs().SetFloat("UnlockGoodProgress", c.progress);
        g.Boot();
        UnlockUI* unlock = Panel(g);
        EXPECT_FALSE(unlock->isShield);
        EXPECT_EQ(unlock->unlockGoodIndex, 2);
        EXPECT_EQ(unlock->unlockLevel, c.unlockLevel + 1);
        const float counted = float(c.unlockLevel + 1) / 2.f;
        EXPECT_FLOAT_EQ(unlock->progressOrigin, c.progress);
        EXPECT_FLOAT_EQ(unlock->progressEnd, counted);
        EXPECT_FLOAT_EQ(unlock->mask->fillAmount(), 0.f);
        EXPECT_FLOAT_EQ(g.prefs().GetFloat("UnlockGoodProgress"), counted);
        EXPECT_TRUE(unlock->unlocked->activeSelf());
        EXPECT_TRUE(Shown(g, kTake));
        EXPECT_FALSE(Shown(g, kContinue));
        Choose(g, kTake);
        EXPECT_EQ(g.prefs().GetInt("outfit_index_outfit_2"), 1);
        EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 3);
        EXPECT_EQ(g.prefs().GetInt("UnlockLevel"), 0);
        EXPECT_FLOAT_EQ(g.prefs().GetFloat("UnlockGoodProgress"), 0.f);
    }
}

// Nothing locked from "CurUnlockId" on: no panel at all, the next level at once.
TEST(UnlockPanel, WithNothingToWorkTowardsTheGameGoesStraightOn) {
    struct Case {
        const char* what;
        int curUnlockId;
        bool ownAllButTheFirst;
    };
    const nlohmann::json data = testkit::PackagedData();
    int lastOrder = 0;
    for (const auto& goods : data["unlockGoods"]) lastOrder = std::max(lastOrder, goods["unlockOrder"].get<int>());
    const int shields = static_cast<int>(data["shields"].size()), skins = static_cast<int>(data["skins"].size());
    for (const Case& c :
         {Case{"past the sequence", lastOrder + 1, false}, Case{"only an earlier goods locked", 2, true}}) {
        SCOPED_TRACE(c.what);
        GameWorld g;
        UseData(g, 3, 1);
        g.prefs().SetInt("CurUnlockId", c.curUnlockId);
        if (c.ownAllButTheFirst) {
            for (int i = 3; i <= shields; ++i) g.prefs().SetInt("shield_index_shield_" + std::to_string(i), 1);
            for (int i = 2; i <= skins; ++i) g.prefs().SetInt("outfit_index_outfit_" + std::to_string(i), 1);
        }
        g.Boot();
        g.Frames(2);
        ASSERT_FALSE(g.gm()->lockItemList.empty());
        g.gm()->NextLevel(false);
        EXPECT_TRUE(g.world->sceneLoadPending());
        EXPECT_FALSE(g.gm()->resultUI->unlockPanel->activeInHierarchy());
        EXPECT_TRUE(g.Writes("FirstPlanRetryLevelCount").empty());
        EXPECT_TRUE(g.Writes("UnlockLevel").empty());
    }
}

// The game closed on a full bar: the next panel offers the same goods again, its progress counted on past 1
// under a bar that shows full, and taking it gives that one goods once.
TEST(UnlockPanel, LeavingAFullPanelWithoutAChoiceLosesNothing) {
    GameWorld g;
    UseData(g, 1, 1);
    g.Boot();
    Panel(g);
    g.world->LoadScene("PlayScene");  // as a new start would
    g.Frames(1);
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 1);
    UnlockUI* unlock = Panel(g);
    EXPECT_TRUE(unlock->isShield);
    EXPECT_EQ(unlock->unlockGoodIndex, 2);
    EXPECT_FLOAT_EQ(unlock->progressOrigin, 1.f);
    EXPECT_FLOAT_EQ(unlock->progressEnd, 2.f);
    EXPECT_FLOAT_EQ(g.prefs().GetFloat("UnlockGoodProgress"), 2.f);
    EXPECT_FLOAT_EQ(unlock->mask->fillAmount(), 0.f);
    EXPECT_TRUE(unlock->unlocked->activeSelf());
    EXPECT_TRUE(Shown(g, kAd));
    Choose(g, kAd);
    EXPECT_EQ(g.prefs().GetInt("shield_index_shield_2"), 1);
    EXPECT_EQ(g.Writes("CurUnlockId").size(), 1u);
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 2);
    EXPECT_EQ(g.prefs().GetInt("UnlockLevel"), 0);
    EXPECT_FLOAT_EQ(g.prefs().GetFloat("UnlockGoodProgress"), 0.f);
}

TEST(UnlockPanel, OneChoicePerPanel) {
    GameWorld g;
    UseData(g, 1, 1);
    g.Boot();
    Panel(g);
    ASSERT_TRUE(Press(g, kAd));
    ASSERT_TRUE(Press(g, kRefuse));  // a second finger in the same frame
    g.Frames(1);
    EXPECT_EQ(g.prefs().GetInt("shield_index_shield_2"), 1);
    EXPECT_EQ(g.prefs().GetInt("CurUnlockId", 1), 2);
    EXPECT_EQ(g.Writes("CurUnlockId").size(), 1u);
    EXPECT_EQ(g.Writes("Level"), (std::vector<nlohmann::json>{2})) << "no skip on top of the claim";
}

// The panel pops in from 0.7 of its size over 0.2 s of real time (a slowed game does not slow it); once the
// bar's cover has shrunk, the button that follows pops in from 0.7 over 0.5 s; an advertised goods' refuse
// button comes 1.5 s of game time after that.
TEST(UnlockPanel, ThePanelAndItsButtonsPopInAtTheirPace) {
    GameWorld g;
    UseData(g, 1, 1);  // earned on the first panel, behind an advertisement
    g.Boot();
    g.Frames(2);
    g.gm()->NextLevel(false);
    g.world->time().timeScale = 0.5f;
    UnlockUI* unlock = g.gm()->resultUI->unlockPanel->GetComponent<UnlockUI>();
    engine::Node& card = unlock->unlockPanel->node();
    engine::Node& take = *unlock->adBtn;
    std::vector<float> cardScales, takeScales;
    int takeShownAt = -1, refuseShownAt = -1;
    for (int frame = 1; frame <= 400 && refuseShownAt < 0; ++frame) {
        g.Frames(1);
        cardScales.push_back(card.localScale.x);
        if (take.activeInHierarchy()) {
            if (takeShownAt < 0) takeShownAt = frame;
            takeScales.push_back(take.localScale.x);
        }
        if (unlock->refuseBtn->activeInHierarchy()) refuseShownAt = frame;
    }
    ASSERT_GE(cardScales.size(), 11u);
    EXPECT_FLOAT_EQ(cardScales[0], 0.7f) << "from the panel's first frame";
    EXPECT_NEAR(cardScales[5], 0.85f, 1e-4f);
    EXPECT_NEAR(cardScales[10], 1.f, 1e-4f) << "0.2 s of real time";
    ASSERT_GT(takeShownAt, 10) << "after the cover";
    ASSERT_GE(takeScales.size(), 27u);
    EXPECT_FLOAT_EQ(takeScales[0], 0.7f);
    EXPECT_NEAR(takeScales[13], 0.7f + 0.3f * 13.f / 25.f, 1e-4f);
    EXPECT_NEAR(takeScales[25], 1.f, 1e-4f) << "0.5 s of real time";
    EXPECT_NEAR(refuseShownAt - (takeShownAt + 25), 150, 1) << "1.5 s of game time at half speed";
}
