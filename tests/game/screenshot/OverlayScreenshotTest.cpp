// The lucky draw, the settings panel and the loading screen drawn for real (SDL's offscreen driver, software
// OpenGL): the small and the big wheel mid-spin and with their prize shown, the settings panel and its
// language buttons in Chinese, the loading screen and its transition. The pictures are saved next to the
// test (<name>.png) for a look, and checked for what must be in them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/Loading.h"
#include "game/core/Scenes.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Switch.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

using testgl::Rgba;

class OverlayPicture : public screenshot::DrawnTest {
protected:
    // Boots the game in `language` with a renderer and the interface drawn over it.
    void Start(const char* language) {
        g.prefs().SetString("Language", language);
        ASSERT_NO_FATAL_FAILURE(Draw(*g.world, g.world->AddService<engine::ui::UiSystem>(*g.world)));
        g.Boot();
        g.Frames(30);
    }
    void Shoot(const std::string& name) {
        DrawNext();
        g.Frames(1);
        Keep(name + ".png");
    }
    static int Area(const engine::ui::UiRect& b) { return int((b.max.x - b.min.x) * (b.max.y - b.min.y)); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            if (done()) return true;
            g.Frames(1);
        }
        return done();
    }

    static bool Red(Rgba p) { return p.r > 180 && p.g < 100 && p.b < 100; }
    static bool Blue(Rgba p) { return p.b > 200 && p.r < 130 && p.g > 130; }
    static bool White(Rgba p) { return p.r > 235 && p.g > 235 && p.b > 235; }
    static bool Green(Rgba p) { return p.g > 180 && p.r < 120 && p.b < 140; }
    static bool Ink(Rgba p) { return p.sum() < 200; }

    // Wheel `spin` of the visit set up with its prize on slot `prize` (the draw is seeded until it is).
    void SetUp(LuckPanel* panel, int spin, int prize) {
        for (unsigned seed = 1; seed < 200; ++seed) {
            g.world->random().Seed(seed);
            panel->luckyNum = spin;
            panel->Init(spin == 3 ? TurntableType::BigTurntable : TurntableType::SmallTurntable);
            if (panel->prizeIndex == prize) return;
        }
        FAIL() << "no seed draws slot " << prize;
    }
    // A wheel: its spin mid-turn, then its prize shown.
    void Wheel(LuckPanel* panel, const std::string& name) {
        ASSERT_TRUE(
            RunUntil([&] { return panel->go->node().activeSelf() || panel->lookAdButton->node().activeSelf(); }, 2.0));
        (panel->go->node().activeSelf() ? panel->go : panel->lookAdButton)->Press();
        g.Run(1.0);
        Shoot(name + "_spin");
        const engine::ui::UiRect wheel = Box(*panel->turntable_bg);
        EXPECT_GT(Count(wheel, Blue), Area(wheel) / 8) << "the blue slots";
        EXPECT_GT(Count(wheel, White), Area(wheel) / 10) << "the white slots";
        EXPECT_GT(Count(Box(*panel->turntablePointer->Find("Face")), Red), 300) << "the pointer";
        ASSERT_TRUE(RunUntil([&] { return panel->resetButton->node().activeSelf(); }, 10.0));
        g.Run(0.5);
        Shoot(name + "_prize");
        const engine::ui::UiRect glow = Box(*panel->prizePanel);
        EXPECT_GT(Count(glow, [](Rgba p) { return p.r > 240 && p.g > 230 && p.b > 150 && p.b < 235; }), Area(glow) / 8)
            << "the prize's glow";
        EXPECT_GT(Count(Box(panel->prizeShowImage->node()), [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 90; }),
                  500)
            << "the prize picture (coins)";
        EXPECT_GT(Count(Box(panel->resetButton->node()), Green), 4000) << "GOT";
    }

    testkit::GameWorld g;
};

}  // namespace

TEST_F(OverlayPicture, TheSmallWheelInEnglish) {
    Start("en");
    g.prefs().SetInt("coins", 1250);
    g.gm()->EnterLuckDraw(true);
    SetUp(g.gm()->luckPanel.get(), 1, 1);
    Wheel(g.gm()->luckPanel.get(), "luck_small_en");
}

TEST_F(OverlayPicture, TheBigWheelInChinese) {
    Start("cn");
    LuckPanel* panel = g.gm()->luckPanel.get();
    g.gm()->EnterLuckDraw(true);
    SetUp(panel, 3, 3);
    g.Frames(1);
    Wheel(panel, "luck_big_cn");
    EXPECT_GT(Count(Box(panel->BigTurntableImg->node()), [](Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }),
              3000)
        << "the crimson banner";
    EXPECT_EQ(panel->titleText->text, "幸运抽奖");
}

TEST_F(OverlayPicture, TheSettingsPanelInChinese) {
    g.prefs().SetInt("Haptic", 0);
    Start("cn");
    SettingsUI* settings = g.gm()->settingsUI.get();
    g.gm()->ShowSettings();
    g.Frames(2);
    Shoot("settings_cn");
    EXPECT_GT(Count(Box(settings->audioSwitch->node()), Green), 3000) << "sound on";
    EXPECT_LT(Count(Box(settings->hapticsSwitch->node()), Green), 100) << "vibration off";
    EXPECT_GT(Count(Box(settings->options->node()), Ink), 800) << "设置";
    EXPECT_GT(Count(Box(settings->sound->node()), Ink), 300) << "声音";
    settings->ToggleLanguage(true);
    g.Frames(2);
    Shoot("settings_language_cn");
    engine::Node* chinese = settings->languagePanel->Find("Card/Chinese");
    engine::Node* english = settings->languagePanel->Find("Card/English");
    EXPECT_GT(Count(Box(*english), [](Rgba p) { return p.b > 150 && p.r < 60; }), Area(Box(*english)) / 2)
        << "English not chosen: blue";
    EXPECT_GT(Count(Box(*chinese), White), Area(Box(*chinese)) / 3) << "中文 chosen: white";
}

TEST_F(OverlayPicture, TheLoadingScreenAndItsTransition) {
    Start("en");
    g.world->LoadScene(Scenes::LOADING_SCENE);
    g.Frames(10);
    Loading* loading = g.world->FindComponents<Loading>().front();
    Shoot("loading_en");
    EXPECT_GT(Count(Box(loading->logo->node()), [](Rgba p) { return p.b > 150 && p.b > p.r + 80; }), 5000)
        << "the logo's shield";
    EXPECT_GT(Count(Box(loading->taptoplay->node()), White), 1500) << "TAP TO PLAY";
    g.world->Find("Canvas/TapArea")->GetComponent<engine::ui::Button>()->Press();
    g.Run(2.86);  // the transition has begun; the screen has only started to darken
    Shoot("loading_transition");
    const engine::ui::UiRect screen{{0.f, 0.f}, {float(kWidth), float(kHeight)}};
    auto cloud = [](Rgba p) { return p.sum() > 480 && std::abs(p.r - p.b) < 12; };  // pale and grey-white
    EXPECT_GT(Count(screen, cloud), kWidth * kHeight / 3) << "the clouds rush past";
}
