// The HUD in the middle of the waves, drawn for real (SDL's offscreen driver, software OpenGL) in English and
// in Chinese: the level's start with the drag hint, the wave bar with its flags and the praise picture, then
// the final-wave warning. The pictures are saved next to the test (hud_<language>_<state>.png) for a look,
// and checked for what must be in them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

using testgl::Rgba;

class HudPicture : public screenshot::DrawnTest {
protected:
    // Boots the game in `language`, starts play and drives the HUD as the spawner does in the waves.
    void Start(const char* language) {
        g.prefs().SetString("Language", language);
        ASSERT_NO_FATAL_FAILURE(Draw(*g.world, g.world->AddService<engine::ui::UiSystem>(*g.world)));
        g.Boot();
        g.Frames(40);
        hud = g.gm()->playUI.get();
        ExpectCaptionsFit();
        Shoot(std::string(language) + "_start");
        ExpectTrialControlsOnlyWhenBuiltIn();
        g.gm()->GameStart();
        g.Frames(5);
    }
    // Draws a frame and saves it as hud_<name>.png beside the test.
    void Shoot(const std::string& name) {
        DrawNext();
        g.Frames(1);
        Keep("hud_" + name + ".png");
    }
    // The caption drawn in the real fonts fits the width of its element (each of its lines, when it wraps) and,
    // wrapped, its height.
    void ExpectFits(const engine::ui::Label* label) {
        ASSERT_NE(label, nullptr);
        const engine::Vec2 box = engine::ui::RectOf(label->node()).size();
        engine::TextStyle style;
        style.size = label->fontSize;
        style.wrapWidth = label->wrap ? box.x : 0.f;
        const auto lines = renderer->text().Lines(label->text, style);
        for (std::string_view line : lines)
            EXPECT_LE(renderer->text().Measure(line, label->fontSize).x, box.x)
                << label->node().name << ": " << label->text;
        const float height = renderer->text().Measure("Hg", label->fontSize).y * float(lines.size());
        if (label->wrap) {
            EXPECT_LE(height, box.y) << label->node().name << ": " << label->text;
        }
    }
    void ExpectCaptionsFit() {
        hud->SetDragTipActive(true);
        hud->UpdateUI(188);
        const std::vector<const engine::ui::Label*> captions{hud->levelText, hud->dragTips, hud->warningText,
                                                             hud->shopText};
        for (const engine::ui::Label* label : captions) ExpectFits(label);
        for (engine::Node* praise : hud->perfects) ExpectFits(praise->Find("Word")->GetComponent<engine::ui::Label>());
    }
    static bool White(Rgba p) { return p.r > 235 && p.g > 235 && p.b > 235; }

    // The HUD's own pixels in the bottom-left corner above the shop button, where the default build puts the
    // coin-flight and toast controls (HudBuilder: 24 to 212 canvas pixels from the left, 210 to 298 from the
    // bottom): the frame just drawn against the next one with the HUD faded out. The controls are drawn there
    // when they are built in; a build without them (BULWARK_TEST_CONTROLS=OFF) draws nothing of the HUD there.
    void ExpectTrialControlsOnlyWhenBuiltIn() {
        const std::vector<uint8_t> withHud = pixels;
        auto* group = hud->node().GetComponent<engine::ui::CanvasGroup>();
        if (!group) group = hud->node().AddComponent<engine::ui::CanvasGroup>();
        const float alpha = group->alpha;
        group->alpha = 0.f;
        DrawNext();
        g.Frames(1);
        const std::vector<uint8_t> withoutHud = renderer->ReadFramebuffer();
        group->alpha = alpha;
        const engine::ui::UiRect corner{ui->CanvasToScreen({24.f, 210.f}), ui->CanvasToScreen({212.f, 298.f})};
        int drawn = 0;
        for (int y = int(corner.min.y); y < int(corner.max.y); ++y)
            for (int x = int(corner.min.x); x < int(corner.max.x); ++x) {
                const Rgba a = testgl::At(withHud, kWidth, kHeight, x, y);
                const Rgba b = testgl::At(withoutHud, kWidth, kHeight, x, y);
                drawn += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
            }
        const int area = int((corner.max.x - corner.min.x) * (corner.max.y - corner.min.y));
        if (BULWARK_TEST_CONTROLS)
            EXPECT_GT(drawn, area / 4) << "the two controls are drawn";
        else
            EXPECT_LT(drawn, area / 100) << "no control in the corner: " << drawn << " of " << area << " pixels";
    }

    // The middle of the second wave: the first flag up, the praise shown, the bar half way.
    void MidWave(const std::string& language) {
        hud->SetWaveProgressActive(true);
        hud->SetWaveProgressValue(0.5f);
        hud->ShowFlag(0);
        hud->ShowPerfectImg(true);
        g.Frames(40);
        Shoot(language + "_midwave");
        const engine::ui::UiRect praise = Box(*hud->perfects[hud->perfectIndex()]);
        EXPECT_GT(Count(praise, White), 400) << "the praise word is drawn";
        const engine::ui::UiRect flag = Box(*hud->flags->children()[0]);
        EXPECT_GT(Count(flag, [](Rgba p) { return p.r > 200 && p.g < 140 && p.b < 140; }),
                  int(0.8f * (flag.max.x - flag.min.x) * (flag.max.y - flag.min.y)))
            << "the first flag is up";
    }
    // Between the second and the last wave: two flags, the warning, the praise gone.
    void FinalWaveWarning(const std::string& language) {
        hud->ShowFlag(1);
        hud->ShowPerfectImg(false);
        hud->ShowWarningBg(true);
        hud->SetWaveProgressValue(2.f / 3.f);
        g.Frames(40);
        Shoot(language + "_warning");
        const engine::ui::UiRect plate = Box(hud->warningBg->node());
        const float area = (plate.max.x - plate.min.x) * (plate.max.y - plate.min.y);
        EXPECT_GT(Count(plate, [](Rgba p) { return p.r > 170 && p.g < 110 && p.b < 110; }), int(0.4f * area))
            << "the red plate";
        EXPECT_GT(Count(Box(hud->warningText->node()), White), 500) << "its words";
    }

    testkit::GameWorld g;
    PlayUI* hud = nullptr;
};

}  // namespace

TEST_F(HudPicture, InEnglish) {
    Start("en");
    EXPECT_EQ(hud->warningText->text, "FINAL WAVE'S COMING!");
    MidWave("en");
    FinalWaveWarning("en");
}

TEST_F(HudPicture, InChinese) {
    Start("cn");
    EXPECT_EQ(hud->warningText->text, "最后一波来袭！");
    MidWave("cn");
    FinalWaveWarning("cn");
}
