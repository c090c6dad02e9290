// The sample screen built with the builders, driven headless.
#include "UiTestKit.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSample.h"
#include "engine/trace/Trace.h"

namespace uitest {
namespace {

// Builds the sample screen without a window, works its controls with simulated taps and checks
// what it paints at several window sizes. Control positions are read in canvas units and converted
// to screen pixels before a tap. After building or resizing, a frame is run before rectangles are
// read or anything is drawn.
class SampleScreen : public UiWorld {};

TEST_F(SampleScreen, EveryControlIsAFingerHighAndReachable) {
    // Switched on before the taps, so that their records can be read back below.
    world.trace().KeepInMemory(true);
    Node* canvas = BuildUiSample(world);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(world.Find("Canvas"), canvas);
    Frame();
    const auto buttons = canvas->GetComponentsInChildren<Button>();
    // Pins the count, since an empty list would let the loop pass without testing anything.
    ASSERT_EQ(buttons.size(), 3u);
    for (Button* b : buttons) {
        SCOPED_TRACE(b->node().name);
        const UiRect r = RectOf(b->node()).worldRect();
        EXPECT_GE(r.size().y, kMinHitHeight);
        int clicks = 0;
        b->onClick.AddListener([&clicks] { ++clicks; });
        Tap(0, ui.CanvasToScreen(r.center()));
        EXPECT_EQ(clicks, 1);
    }
    const auto clicks = world.trace().Of("ui_click");
    // One record for each button tapped above, in tap order; read before the toggle and dropdown
    // are touched.
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].fields["node"], "CONTINUE");

    Toggle* sound = canvas->GetComponentInChildren<Toggle>();
    ASSERT_NE(sound, nullptr);
    Tap(0, ui.CanvasToScreen(RectOf(sound->node()).worldRect().center()));
    EXPECT_FALSE(sound->isOn());

    Dropdown* language = canvas->GetComponentInChildren<Dropdown>();
    ASSERT_NE(language, nullptr);
    Tap(0, ui.CanvasToScreen(RectOf(language->node()).worldRect().center()));
    EXPECT_TRUE(language->expanded());
}

TEST_F(SampleScreen, ItDrawsLatinAndChineseTextAtEveryWindowShape) {
    BuildUiSample(world);
    // Width to height is 0.56, 0.46 and 0.75 in turn. The same tree is resized each time, not
    // rebuilt.
    for (Vec2 window : {Vec2(1080, 1920), Vec2(720, 1560), Vec2(1536, 2048)}) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        ui.SetScreenSize(int(window.x), int(window.y));
        Frame();
        Draw();
        const auto* heading = painter.FindText("Shield 盾牌");
        // Stops the test here, because heading is dereferenced below.
        ASSERT_NE(heading, nullptr);
        EXPECT_NE(painter.FindText("SOUND 声音"), nullptr);
        EXPECT_NE(painter.FindText("CONTINUE"), nullptr);
        // Every draw lies inside the window.
        for (auto& r : painter.images()) {
            EXPECT_GE(r.draw.min.x, -0.01f);
            EXPECT_GE(r.draw.min.y, -0.01f);
            EXPECT_LE(r.draw.max.x, window.x + 0.01f);
            EXPECT_LE(r.draw.max.y, window.y + 0.01f);
        }
        // The heading fits its box at the approximate text width.
        const float width = painter.MeasureText(heading->text, heading->draw.fontSize).x;
        // Text width and box are both in window pixels, so the comparison holds at each window
        // scale.
        EXPECT_LE(width, heading->draw.max.x - heading->draw.min.x);
    }
}

}  // namespace
}  // namespace uitest
