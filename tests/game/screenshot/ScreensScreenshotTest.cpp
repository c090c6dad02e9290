// The result, revive and unlock screens drawn for real (SDL's offscreen driver, software OpenGL) in English
// and in Chinese: the victory with its reward, the defeat, the revive countdown part way down, the unlock
// panel filling, the unlock panel once the goods is earned, and the rate prompt. The pictures are saved next to the
// test (screens_<language>_<state>.png) for a look, and checked for what must be in them; every caption drawn in the
// real fonts fits its element. One more test draws a goods' icon from a model template.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Label.h"
#include "game/economy/UnlockUI.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/ResultUI.h"
#include "game/ui/RevengeUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

using testgl::Rgba;

class ScreensPicture : public screenshot::DrawnTest {
protected:
    void Start(const char* language) {
        language_ = language;
        g.prefs().SetString("Language", language);
        ASSERT_NO_FATAL_FAILURE(Draw(*g.world, g.world->AddService<engine::ui::UiSystem>(*g.world)));
        g.world->random().Seed(7);
        // The unlock panels shown are those of a first goods (the shield "shield_2") taking three panels and
        // asking for an advertisement. The fight behind the screens looses no volleys (which would come and
        // go while a test counts the scene's nodes).
        g.UseData([](nlohmann::json& d) {
            for (auto& s : d["subWaves"]) {
                s["backgroundArrows"] = nlohmann::json::array();
                s["backgroundArrowsDelay"] = nlohmann::json::array();
            }
            for (auto& goods : d["unlockGoods"])
                if (goods["unlockOrder"] == 1) {
                    goods["type"] = "shield";
                    goods["typeId"] = 2;
                    goods["levelNum"] = 3;
                    goods["ad"] = 1;
                }
        });
        g.Boot();
        g.Frames(40);
        g.gm()->GameStart();
        g.Frames(5);
    }
    void Shoot(const std::string& state) {
        DrawNext();
        g.Frames(1);
        Keep("screens_" + language_ + "_" + state + ".png");
    }
    // Every active caption under `root`, drawn in the real fonts, fits its element's width.
    void ExpectCaptionsFit(engine::Node& root) {
        root.ForEachComponentInChildren<engine::ui::Label>([this](engine::ui::Label* label) {
            if (label->wrap || label->text.empty()) return;
            const float width = renderer->text().Measure(label->text, label->fontSize).x;
            EXPECT_LE(width, engine::ui::RectOf(label->node()).size().x)
                << language_ << " " << label->node().Path() << ": " << label->text;
        });
    }
    std::string Text(const engine::Ref<Label>& label) const { return label ? label->text : "(none)"; }
    // The entry under `key` of the packaged language table of this test's language.
    std::string TableEntry(const std::string& key) const {
        const auto table = nlohmann::json::parse(testkit::ReadFile(std::filesystem::path(BULWARK_ASSETS_DIR) / "data" /
                                                                   "languages" / (language_ + ".json")));
        return table.value(key, std::string());
    }

    // The victory: the yellow title, the reward credited and shown.
    void Victory(const char* title) {
        const int coins = G::dc.GetCoins();
        g.gm()->ContinueGame();
        ResultUI* result = g.gm()->resultUI.get();
        EXPECT_EQ(Text(result->titleText), title);
        const int reward = std::stoi(Text(result->coinText));
        EXPECT_GE(reward, 200);
        EXPECT_LE(reward, 499);
        EXPECT_EQ(G::dc.GetCoins(), coins + reward);
        g.Frames(75);  // the badge's pop and the reward's count-up are over
        EXPECT_EQ(Text(result->coinText), std::to_string(reward));
        Shoot("victory");
        ExpectCaptionsFit(result->node());
        EXPECT_GT(Count(Box(result->titleText->node()), [](Rgba p) { return p.r > 230 && p.g > 220 && p.b < 120; }),
                  300)
            << "the title in #FFF731";
        EXPECT_GT(Count(Box(*result->SuccessImage), [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 110; }), 1500)
            << "the gold of the victory art";
    }
    void Defeat(const char* title) {
        g.gm()->FinishStory();
        ResultUI* result = g.gm()->resultUI.get();
        EXPECT_EQ(Text(result->titleText), title);
        EXPECT_EQ(Text(result->coinText), "0");
        Shoot("defeat");
        ExpectCaptionsFit(result->node());
        EXPECT_GT(Count(Box(result->titleText->node()), [](Rgba p) { return p.r > 235 && p.g > 235 && p.b > 235; }),
                  300)
            << "the title in white";
        EXPECT_TRUE(result->retryButton->activeInHierarchy());
        EXPECT_TRUE(result->skipBtn->activeInHierarchy());
    }
    // The countdown 3.2 s into the offer: 7, the ring two thirds full.
    void Revive(const char* heading) {
        g.gm()->Revenge();
        g.Frames(1);
        g.world->time().timeScale = 0.f;
        g.Run(3.2);
        auto* revive = g.gm()->revengUI->GetComponent<RevengeUI>();
        EXPECT_EQ(Text(revive->countdownText), "7");
        EXPECT_EQ(Text(revive->title), heading);
        Shoot("revive");
        ExpectCaptionsFit(*g.gm()->revengUI);
        EXPECT_GT(Count(Box(revive->countdownText->node()), [](Rgba p) { return p.sum() < 200; }), 300)
            << "the dark number";
    }
    // The second of three panels for the first goods (a shield): the cover shrinks from 2/3 to 1/3.
    void UnlockFilling() {
        const std::string name = TableEntry("Shield shield_2");
        ASSERT_FALSE(name.empty());
        g.prefs().SetInt("UnlockLevel", 1);
        g.prefs().SetFloat("UnlockGoodProgress", 1.f / 3.f);
        g.gm()->ContinueGame();
        g.gm()->resultUI->Continue(false);
        g.Run(2.5);
        UnlockUI* unlock = Unlock();
        EXPECT_EQ(unlock->unlockName->text, name);
        EXPECT_LE(unlock->mask->fillAmount(), 1.f / 3.f + 1e-3f);
        EXPECT_TRUE(unlock->continueBtn->activeInHierarchy());
        Shoot("unlock");
        ExpectCaptionsFit(unlock->node());
    }
    // The third panel: the bar fills, the frame turns gold, the take button, then the refuse button.
    void UnlockEarned() {
        g.prefs().SetInt("UnlockLevel", 2);
        g.prefs().SetFloat("UnlockGoodProgress", 2.f / 3.f);
        g.gm()->ContinueGame();
        g.gm()->resultUI->Continue(false);
        g.Run(4.5);
        UnlockUI* unlock = Unlock();
        EXPECT_TRUE(unlock->adBtn->activeInHierarchy()) << "the first shield asks for an advertisement";
        EXPECT_TRUE(unlock->refuseBtn->activeInHierarchy());
        EXPECT_TRUE(unlock->unlocked->activeInHierarchy());
        Shoot("unlock_earned");
        ExpectCaptionsFit(unlock->node());
        EXPECT_GT(Count(Box(unlock->unlockPanel->node()), [](Rgba p) { return p.r > 230 && p.g > 170 && p.b < 100; }),
                  2000)
            << "the gold frame";
    }
    // The rate prompt over the victory of a listed level.
    void RatePrompt() {
        g.prefs().SetInt("Level", testkit::PackagedData()["rateGame"]["displayLevels"][0].get<int>());
        g.gm()->ContinueGame();
        g.Run(0.6);
        engine::Node* panel = g.world->Find("Canvas/RateGamePanel/Content");
        ASSERT_NE(panel, nullptr);
        Shoot("rate");
        ExpectCaptionsFit(*panel);
        EXPECT_GT(Count(Box(*panel->Find("Card/Star2")), [](Rgba p) { return p.r > 230 && p.g > 170 && p.b < 110; }),
                  300)
            << "the stars";
    }
    UnlockUI* Unlock() const { return g.gm()->resultUI->unlockPanel->GetComponent<UnlockUI>(); }

    testkit::GameWorld g;
    std::string language_;
};

}  // namespace

TEST_F(ScreensPicture, VictoryInEnglish) {
    Start("en");
    Victory("VICTORY!");
}
TEST_F(ScreensPicture, VictoryInChinese) {
    Start("cn");
    Victory("胜利！");
}
TEST_F(ScreensPicture, DefeatInEnglish) {
    Start("en");
    Defeat("ALMOST!");
}
TEST_F(ScreensPicture, DefeatInChinese) {
    Start("cn");
    Defeat("差一点");
}
TEST_F(ScreensPicture, ReviveInEnglish) {
    Start("en");
    Revive("Revive countdown");
}
TEST_F(ScreensPicture, ReviveInChinese) {
    Start("cn");
    Revive("复活倒计时");
}
TEST_F(ScreensPicture, UnlockInEnglish) {
    Start("en");
    UnlockFilling();
}
TEST_F(ScreensPicture, UnlockInChinese) {
    Start("cn");
    UnlockFilling();
}
TEST_F(ScreensPicture, UnlockEarnedInEnglish) {
    Start("en");
    UnlockEarned();
}
TEST_F(ScreensPicture, UnlockEarnedInChinese) {
    Start("cn");
    UnlockEarned();
}

TEST_F(ScreensPicture, RatePromptInEnglish) {
    Start("en");
    RatePrompt();
}
TEST_F(ScreensPicture, RatePromptInChinese) {
    Start("cn");
    RatePrompt();
}

// With a model template for the goods, the panel draws its icon from it instead of the drawn stand-in.
TEST_F(ScreensPicture, TheGoodsIconIsDrawnFromItsModel) {
    Start("en");
    g.world->templates().Register("Shields/Models/2", [](engine::Node& root) {
        root.AddComponent<engine::MeshRenderer>(engine::MakeCylinder(0.55f, 0.1f, 24, engine::Vec4(1.f, 0.f, 0.f, 1.f)),
                                                nullptr);
        root.localRotation = engine::QuatFromEuler({90.f, 0.f, 0.f});  // its face towards +z
    });
    const int nodes = g.world->nodeCount();
    g.gm()->ContinueGame();
    g.gm()->resultUI->Continue(false);
    g.Run(2.0);
    UnlockUI* unlock = Unlock();
    ASSERT_NE(unlock->unlockGoodImg->picture().texture, 0u);
    EXPECT_FALSE(unlock->shieldArt->activeInHierarchy());
    EXPECT_EQ(g.world->nodeCount(), nodes) << "the model and its camera are gone again";
    Shoot("unlock_model");
    EXPECT_GT(Count(Box(unlock->unlockGoodImg->node()), [](Rgba p) { return p.r > 120 && p.g < 60 && p.b < 60; }), 2000)
        << "the red shield drawn in the frame";
}
