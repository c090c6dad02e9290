// The lucky draw in the play scene, headless: the rotation rule, the wheels' slots and odds, a spin from the
// press to the prize under the pointer, collecting coins and goods, the visit's three wheels, the
// advertisement switch, the guards against second presses, and the big wheel's picture by language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/economy/LuckManage.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

constexpr float kDt = 0.02f;

bool Active(const engine::Node* n) { return n && n->activeInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->node().activeInHierarchy();
}

std::vector<nlohmann::json> Wheel(const GameWorld& g, const std::string& action) {
    std::vector<nlohmann::json> out;
    for (const auto& e : g.world->trace().Of("wheel"))
        if (e.fields["action"] == action) {
            nlohmann::json f = e.fields;
            f["time"] = e.gameTime;
            out.push_back(f);
        }
    return out;
}

// The play scene with the lucky draw open on its first wheel.
class LuckyDraw : public ::testing::Test {
protected:
    /// Owns every outfit of the packaged data but the one with icon name `left` (none when empty).
    void OwnEveryOutfitBut(const std::string& left) {
        const nlohmann::json data = testkit::PackagedData();
        for (const auto& skin : data["skins"])
            if (skin["id"] != 1 && skin["iconName"] != left)
                g.prefs().SetInt("outfit_index_" + skin["iconName"].get<std::string>(), 1);
    }
    void Open(const std::function<void(nlohmann::json&)>& edit = nullptr) {
        if (edit) g.UseData(edit);
        g.Boot();
        g.Frames(1);
        gm = g.gm();
        ASSERT_NE(gm, nullptr);
        panel = gm->luckPanel.get();
        ASSERT_NE(panel, nullptr);
        gm->EnterLuckDraw(true);
    }
    // Runs frames until `done` holds (at most `seconds`); false when it never did.
    bool RunUntil(const std::function<bool()>& done, double seconds = 12.0) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            g.Frames(1, kDt);
        }
        return done();
    }
    // Waits for the wheel's spin button, forces the prize to slot k, presses the button and runs until
    // the prize is shown.
    void SpinTo(int k) {
        ASSERT_TRUE(RunUntil([&] { return Shown(panel->go) || Shown(panel->lookAdButton); }));
        panel->prizeIndex = k;
        (Shown(panel->go) ? panel->go : panel->lookAdButton)->Press();
        ASSERT_TRUE(RunUntil([&] { return Shown(panel->resetButton); }));
    }
    // Collects the shown prize and runs until the next wheel is set up, or the visit has ended and the play
    // scene has reloaded (the panel is gone then).
    void Collect() {
        const size_t inits = Wheel(g, "init").size();
        panel->resetButton->Press();
        ASSERT_TRUE(RunUntil([&] { return Wheel(g, "init").size() > inits || !Wheel(g, "finish").empty(); }, 3.0));
        if (!Wheel(g, "finish").empty()) {
            g.Frames(1);
            panel = nullptr;
        }
    }
    size_t PlaySceneLoads() const {
        size_t n = 0;
        for (const auto& e : g.world->trace().Of("scene_load")) n += e.fields["scene"] == "PlayScene";
        return n;
    }

    GameWorld g;
    GameManager* gm = nullptr;
    LuckPanel* panel = nullptr;
};

}  // namespace

TEST(LuckManage, RewardNumberTurnsWholeTurnsPlusSixtyDegreesASlot) {
    LuckManage manage;
    const std::pair<int, int> cases[] = {{1, 2880}, {2, 2940}, {3, 3000}, {6, 3180}, {7, 2880}, {0, 2880}, {-3, 2880}};
    for (auto [num, degrees] : cases) EXPECT_EQ(manage.RewardNumber(num), degrees) << num;
}

TEST_F(LuckyDraw, GoodsNotOwnedAndInTheSequenceAreOfferedNeverTheFirstItems) {
    Open();
    // Nothing owned: every outfit and shield but the two with unlockOrder 0 (owned from the start), each type
    // in its table's order.
    const nlohmann::json data = testkit::PackagedData();
    auto names = [&](const char* type, const char* table, const std::string& leftOut) {
        std::vector<std::string> out;
        for (const auto& item : data[table])
            if (item["id"] != 1 && item["iconName"] != leftOut)
                out.push_back(std::string(type) + ":" + item["iconName"].get<std::string>());
        return out;
    };
    std::vector<std::string> both = names("skin", "skins", "");
    for (const std::string& n : names("shield", "shields", "")) both.push_back(n);
    EXPECT_EQ(LuckManage::GetLockItemsName({"skin", "shield"}), both);
    g.prefs().SetInt("shield_index_shield_4", 1);
    EXPECT_EQ(LuckManage::GetLockItemsName({"shield"}), names("shield", "shields", "shield_4"));
    // On many wheels, the two first items never stand on a slot.
    for (int i = 0; i < 200; ++i) {
        panel->luckyNum = 3;
        panel->Init(TurntableType::BigTurntable);
        for (const std::string& v : panel->typeValueList) {
            EXPECT_NE(v, "skin:outfit_1");
            EXPECT_NE(v, "shield:shield_1");
        }
    }
}

TEST_F(LuckyDraw, OneOutfitLeftStandsOnSlotZeroWithItsNameAndCoinsElsewhere) {
    g.prefs().SetString("Language", "cn");
    OwnEveryOutfitBut("outfit_3");
    Open();
    ASSERT_EQ(panel->typeValueList.size(), 6u);
    EXPECT_EQ(panel->typeValueList[0], "skin:outfit_3");
    Picture* icon = panel->itemImageList[0].get();
    EXPECT_EQ(icon->picturePath(), "Characters/Icons/outfit_3");
    EXPECT_EQ(icon->node().localPosition, engine::Vec3(0.f, 180.f, 0.f));
    EXPECT_EQ(icon->node().GetComponentInChildren<Label>(true)->text, L::_("Skin outfit_3"))
        << "the goods' name in the language";
    for (int k = 1; k < 6; ++k) {
        SCOPED_TRACE(k);
        const std::string& v = panel->typeValueList[k];
        ASSERT_EQ(v.rfind("Money:", 0), 0u) << v;
        Picture* coin = panel->itemImageList[k].get();
        EXPECT_EQ(coin->picturePath(), LuckPanel::kCoinPicture);
        EXPECT_EQ(coin->node().localPosition, engine::Vec3(0.f, 150.f, 0.f));
        EXPECT_EQ(coin->node().GetComponentInChildren<Label>(true)->text, "X" + v.substr(6));
    }
}

TEST_F(LuckyDraw, CoinSlotsFollowTheOddsOfTheirThreeRanges) {
    OwnEveryOutfitBut("");
    Open();
    // Only the 20-step range reaches above 990; only the 5-step range gives odd multiples of 5 up to 495.
    int total = 0, above990 = 0, oddFives = 0;
    for (int wheel = 0; wheel < 2000; ++wheel) {
        panel->Init(TurntableType::SmallTurntable);
        for (const std::string& v : panel->typeValueList) {
            const int a = std::stoi(v.substr(6));
            const bool five = a >= 50 && a <= 495 && a % 5 == 0;
            const bool ten = a >= 100 && a <= 990 && a % 10 == 0;
            const bool twenty = a >= 200 && a <= 1980 && a % 20 == 0;
            ASSERT_TRUE(five || ten || twenty) << a;
            ++total;
            above990 += a > 990;
            oddFives += a <= 495 && a % 10 != 0;
        }
    }
    const double w20 = double(above990) / total * 90.0 / 50.0;  // n from 50 to 99 of 10..99
    const double w5 = double(oddFives) / total * 2.0;           // odd n, half of them
    EXPECT_NEAR(w5, 0.70, 0.02);
    EXPECT_NEAR(1.0 - w5 - w20, 0.24, 0.02);
    EXPECT_NEAR(w20, 0.06, 0.01);
}

// Each prize: the turn lasts about 5.7 s, stops 2 to 30 degrees short of the slot's centre, and the slot
// under the pointer, as the screen lays the wheel out, is the prize's.
TEST_F(LuckyDraw, EachPrizeRestsInsideItsSlotUnderThePointerAfterAboutFiveSevenSeconds) {
    Open();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        panel->luckyNum = 1;
        panel->Init(TurntableType::SmallTurntable);
        SpinTo(k);
        const nlohmann::json spin = Wheel(g, "spin").back(), rest = Wheel(g, "rest").back();
        EXPECT_NEAR(rest["time"].get<double>() - spin["time"].get<double>(), 5.7, 0.1);
        const double shortBy = 60.0 * k - rest["angle"].get<double>() + (k == 0 ? 360.0 : 0.0);
        EXPECT_GE(shortBy, 2.0 - 0.6);  // the last step may pass 0.99 of the turn a little
        EXPECT_LT(shortBy, 28.5);
        EXPECT_EQ(rest["slot"], k);
        EXPECT_EQ(LuckPanel::SlotUnderPointer(panel->restAngle()), k);

        // The icon nearest the pointer's tip on the screen is the prize's.
        engine::ui::RectOf(*panel->turntablePointer).SyncChain();
        const engine::Vec3 tip = panel->turntablePointer->position();
        int nearest = -1;
        float best = 1e9f;
        for (int s = 0; s < 6; ++s) {
            engine::Node& icon = panel->itemImageList[s]->node();
            engine::ui::RectOf(icon).SyncChain();
            const float d = glm::length(engine::Vec2(icon.position() - tip));
            if (d < best) best = d, nearest = s;
        }
        EXPECT_EQ(nearest, k);
        EXPECT_TRUE(Active(panel->prizePanel.get()));
        EXPECT_FALSE(Active(panel->turntable_core.get()));
        EXPECT_EQ(panel->prizeShowImage->picturePath(), panel->itemImageList[k]->picturePath());
    }
}

TEST_F(LuckyDraw, TheRestStaysInsideTheSlotWhateverTheDraw) {
    Open();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        g.world->random().Seed(seed);
        panel->luckyNum = 1;
        panel->Init(TurntableType::SmallTurntable);
        SpinTo(5);  // the slot furthest round, where the easing falls shortest
        const double shortBy = 300.0 - Wheel(g, "rest").back()["angle"].get<double>();
        EXPECT_GT(shortBy, -28.0) << seed;
        EXPECT_LT(shortBy, 28.0) << seed;
    }
}

TEST_F(LuckyDraw, ACoinPrizeIsCreditedAsTheCoinsArriveAndTheNextWheelComesOneAndAHalfSecondsLater) {
    Open();
    SpinTo(1);
    const int amount = std::stoi(panel->typeValueList[1].substr(6));
    const int before = G::dc.GetCoins();
    const double tap = g.world->time().time();
    panel->resetButton->Press();
    panel->resetButton->Press();  // a second press during the collection does nothing
    int creditedAt = 0;
    for (int frame = 1; frame <= static_cast<int>(1.0 / kDt); ++frame) {
        g.Frames(1);
        if (creditedAt == 0 && G::dc.GetCoins() != before) creditedAt = frame;
    }
    // The coins fly for 0.5 s and count 0.1 s after they land, not at the tap.
    EXPECT_NEAR(creditedAt * kDt, G::FLY_COINS_DURATION + 0.1, kDt + 1e-6);
    EXPECT_EQ(G::dc.GetCoins(), before + amount) << "credited once, by the time the coins have flown";
    EXPECT_EQ(gm->coinsText->text, G::FormatNum(before + amount));
    ASSERT_TRUE(RunUntil([&] { return Wheel(g, "init").size() == 2; }, 1.0));
    EXPECT_NEAR(Wheel(g, "init").back()["time"].get<double>() - tap, 1.5, kDt + 1e-6);
    EXPECT_EQ(Wheel(g, "collect").size(), 1u);
    EXPECT_EQ(panel->luckyNum, 2);
    EXPECT_EQ(g.prefs().GetInt("SmallTurntable"), 2);
}

// A wheel grows in over 0.8 s and offers its button 0.9 s in; once it rests the prize's slot blinks five
// times (0.17 s dim, 0.17 s lit), then the prize shows and pops in over 0.4 s.
TEST_F(LuckyDraw, TheWheelGrowsInThePrizesSlotBlinksAndThePrizePopsIn) {
    Open();
    engine::Node& wheel = *panel->turntable;
    std::vector<float> growth;
    int buttonAt = 0;
    for (int frame = 1; frame <= 50 && buttonAt == 0; ++frame) {
        g.Frames(1);
        growth.push_back(wheel.localScale.x);
        if (Shown(panel->go)) buttonAt = frame;
    }
    ASSERT_GE(growth.size(), 41u);
    EXPECT_NEAR(growth[19], 0.5f, 0.03f);
    EXPECT_LT(growth[38], 1.f);
    EXPECT_FLOAT_EQ(growth[40], 1.f) << "grown in 0.8 s";
    EXPECT_NEAR(buttonAt * kDt, 0.9, kDt + 1e-6);

    const int k = 2;
    panel->prizeIndex = k;
    panel->go->Press();
    ASSERT_TRUE(RunUntil([&] { return !Wheel(g, "rest").empty(); }));
    const Picture* slot = panel->itemImageList[k]->node().parent()->GetComponent<Picture>();
    ASSERT_NE(slot, nullptr);
    std::string blinks;  // one letter a frame: d dim, l lit, then p once the prize shows
    std::vector<float> popIn;
    for (int frame = 0; frame < 120; ++frame) {
        g.Frames(1);
        if (Shown(panel->prizeShowImage)) {
            blinks += 'p';
            popIn.push_back(panel->prizeShowImage->node().localScale.x);
        } else {
            blinks += slot->color.w < 0.75f ? 'd' : 'l';
        }
    }
    const size_t shown = blinks.find('p');
    ASSERT_NE(shown, std::string::npos);
    std::vector<size_t> runs;  // the lengths of the dim and lit runs before the prize, in frames
    for (size_t i = 0; i < shown; ++i)
        if (i == 0 || blinks[i] != blinks[i - 1]) runs.push_back(blinks.find_first_not_of(blinks[i], i) - i);
    EXPECT_EQ(blinks[0], 'd') << blinks;
    EXPECT_EQ(runs.size(), 10u) << blinks;
    for (size_t run : runs) EXPECT_NEAR(run * kDt, 0.17, kDt + 1e-6) << blinks;
    ASSERT_GE(popIn.size(), 22u);
    EXPECT_FLOAT_EQ(popIn[0], 0.f);
    EXPECT_NEAR(popIn[10], 0.5f, 0.06f);
    EXPECT_LT(popIn[18], 1.f);
    EXPECT_FLOAT_EQ(popIn[21], 1.f) << "popped in over 0.4 s";
}

TEST_F(LuckyDraw, AVisitOffersOutfitsThenShieldsThenBothWithoutWhatWasWonAndEnds) {
    Open();
    // First wheel: outfits; its goods on the even slots.
    for (int k : {0, 2, 4}) EXPECT_EQ(panel->typeValueList[k].rfind("skin:", 0), 0u);
    SpinTo(0);
    const std::string outfit = panel->typeValueList[0];
    Collect();
    EXPECT_EQ(g.prefs().GetInt("outfit_index_" + outfit.substr(5)), 1) << "owned, not worn";
    EXPECT_EQ(g.prefs().GetInt("outfit_index"), 0);

    // Second wheel: shields, behind the advertisement button; "No,Thanks" comes 1.5 s after the wheel.
    EXPECT_EQ(panel->luckyNum, 2);
    for (int k : {0, 2, 4}) EXPECT_EQ(panel->typeValueList[k].rfind("shield:", 0), 0u);
    EXPECT_FALSE(Shown(panel->noThanks));
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->lookAdButton); }, 1.0));
    EXPECT_FALSE(Shown(panel->go));
    SpinTo(2);
    const std::string shield = panel->typeValueList[2];
    Collect();

    // Third wheel: the big one, outfits and shields, without the two won.
    EXPECT_EQ(panel->luckyNum, 3);
    EXPECT_TRUE(Active(panel->bigBg.get()));
    EXPECT_FALSE(Active(panel->smallBg.get()));
    EXPECT_TRUE(Active(panel->superturntable_title.get()));
    for (const std::string& v : panel->typeValueList) {
        EXPECT_NE(v, outfit);
        EXPECT_NE(v, shield);
    }
    SpinTo(1);
    Collect();
    EXPECT_EQ(Wheel(g, "finish").size(), 1u) << "the visit is over";
    EXPECT_EQ(PlaySceneLoads(), 2u) << "the play scene reloads";
    EXPECT_EQ(g.prefs().GetInt("SmallTurntable"), 3);
    EXPECT_EQ(g.prefs().GetInt("BigTurntable"), 2);
}

TEST(LuckyDrawAds, TheSecondAndThirdSpinsNeedTheAdvertisementSwitch) {
    for (int masterSwitch : {0, 1}) {
        SCOPED_TRACE(masterSwitch);
        GameWorld w;
        w.UseData([&](nlohmann::json& d) { d["adsConfig"]["masterSwitch"] = masterSwitch; });
        w.Boot();
        w.Frames(1);
        LuckPanel* p = w.gm()->luckPanel.get();
        w.gm()->EnterLuckDraw(true);
        p->luckyNum = 2;
        p->Init(TurntableType::SmallTurntable);
        w.Run(1.0);
        ASSERT_TRUE(Shown(p->lookAdButton));
        p->lookAdButton->Press();
        w.Frames(2);
        EXPECT_EQ(p->spinning(), masterSwitch == 1);
        EXPECT_EQ(p->luckyNum, masterSwitch == 1 ? 3 : 2);
    }
}

TEST_F(LuckyDraw, WithTheSwitchOffTheVisitEndsAfterTheFreePrize) {
    Open([](nlohmann::json& d) { d["adsConfig"]["masterSwitch"] = 0; });
    SpinTo(3);
    Collect();
    EXPECT_EQ(Wheel(g, "finish").size(), 1u);
    EXPECT_EQ(PlaySceneLoads(), 2u);
    EXPECT_EQ(Wheel(g, "init").size(), 1u) << "no second wheel with a button that cannot work";
}

TEST_F(LuckyDraw, SecondPressesAndNoThanksWaitForWhatIsUnderWay) {
    Open();
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->go); }));
    panel->go->Press();
    panel->go->Press();
    panel->LuckyDraw();
    EXPECT_EQ(Wheel(g, "spin").size(), 1u) << "one spin per press and per wheel";
    EXPECT_EQ(panel->luckyNum, 2);
    panel->GainPrize();
    EXPECT_TRUE(Wheel(g, "collect").empty()) << "nothing to collect while the wheel turns";

    // "No,Thanks" waits while a coin prize flies, then ends the visit once, however often it is pressed.
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->resetButton); }));
    panel->prizeIndex = 1;
    panel->resetButton->Press();
    ASSERT_TRUE(Shown(panel->noThanks));
    panel->noThanks->Press();
    EXPECT_FALSE(g.world->sceneLoadPending()) << "the coins are on their way";
    ASSERT_TRUE(RunUntil([&] { return Wheel(g, "init").size() == 2; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return Shown(panel->noThanks); }, 2.0));
    panel->ShowNoThanksButton();  // shown again: still one listener
    EXPECT_EQ(panel->noThanks->onClick.listenerCount(), 1);
    panel->noThanks->Press();
    panel->noThanks->Press();
    EXPECT_TRUE(g.world->sceneLoadPending());
    EXPECT_EQ(Wheel(g, "finish").size(), 1u);
}

TEST_F(LuckyDraw, TheFirstWheelOffersNoThanksAfterAMomentToo) {
    Open();
    EXPECT_FALSE(Shown(panel->noThanks));
    g.Run(1.5);
    ASSERT_TRUE(Shown(panel->noThanks));
    panel->noThanks->Press();
    EXPECT_TRUE(g.world->sceneLoadPending());
}

TEST(LuckyDrawLook, TheBigWheelsPictureIsTheChineseOneOnlyForCn) {
    for (const char* code : {"cn", "en", "kr"}) {
        SCOPED_TRACE(code);
        GameWorld g;
        g.prefs().SetString("Language", code);
        g.Boot();
        g.Frames(1);
        LuckPanel* panel = g.gm()->luckPanel.get();
        g.gm()->EnterLuckDraw(true);
        g.Frames(1);  // first shown
        ASSERT_EQ(panel->BigTurntableBgs.size(), 2u);
        EXPECT_EQ(panel->BigTurntableImg->picturePath(), panel->BigTurntableBgs[std::string(code) == "cn" ? 0 : 1]);
        EXPECT_EQ(panel->titleText->text, std::string(code) == "cn" ? "幸运抽奖" : "LUCKY DRAW");
    }
}
