// The 1080 x 1920 reference canvas fitted into windows of other shapes.
#include "UiTestKit.h"

namespace uitest {
namespace {

class CanvasScaling : public UiWorld {};

TEST_F(CanvasScaling, WindowPixelsMapToCanvasPixelsAtEveryShape) {
    struct Case {
        const char* what;
        int width, height;
        float scale;
        Vec2 canvas;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas is the window
    // divided by it. For 720 x 1560 that is min(0.667, 0.813) = 0.667, so the canvas is 1080 wide
    // and 1560 / 0.667 = 2340 high. One side keeps its reference length and the other can only
    // grow.
    const Case cases[] = {
        {"9:16 at reference size", 1080, 1920, 1.f, {1080, 1920}},
        {"9:16 half size", 540, 960, 0.5f, {1080, 1920}},
        {"9:19.5 phone: a taller canvas", 720, 1560, 720.f / 1080.f, {1080, 2340}},
        {"3:4 tablet: a wider canvas", 1536, 2048, 2048.f / 1920.f, {1440, 1920}},
        {"landscape desktop window", 1920, 1080, 1080.f / 1920.f, {3413.333f, 1920}},
    };
    Node* canvas = MakeCanvas(world);
    int clicks = 0;
    // A button in the top-right corner, 40 px in from both edges.
    Button* corner = MakeButton(canvas, "Corner", Placement::At(Vec2(1.f), Vec2(-40.f), Vec2(200.f, 120.f)));
    corner->onClick.AddListener([&clicks] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.SetScreenSize(c.width, c.height);
        EXPECT_NEAR(ui.scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(ui.canvasSize().x, c.canvas.x, 0.01f);
        EXPECT_NEAR(ui.canvasSize().y, c.canvas.y, 0.01f);
        // The window's far corner lands on the canvas's far corner, so the canvas fills the window
        // with no bars at the edges.
        EXPECT_EQ(ui.ScreenToCanvas(Vec2(float(c.width), float(c.height))), ui.canvasSize());
        EXPECT_EQ(ui.CanvasToScreen(ui.ScreenToCanvas(Vec2(123.f, 456.f))), Vec2(123.f, 456.f));

        // The corner button's centre, in window pixels, is where a tap reaches it.
        const Vec2 centreOnCanvas = ui.canvasSize() - Vec2(40.f + 100.f, 40.f + 60.f);
        // Taps are given in window pixels, so the point worked out on the canvas is converted
        // first.
        const Vec2 tapAt = ui.CanvasToScreen(centreOnCanvas);
        // The button is shared by all the cases and the count goes on growing, so only the
        // difference matters.
        const int before = clicks;
        Tap(0, tapAt);
        EXPECT_EQ(clicks, before + 1);

        // The painter gets window pixels.
        const auto drawn = Draw();
        ASSERT_FALSE(drawn.empty());
        // The 40 px margin shrinks with the canvas: at half size the right edge is drawn at 540 -
        // 20 = 520.
        EXPECT_NEAR(drawn[0].max.x, float(c.width) - 40.f * c.scale, 0.01f);
        EXPECT_NEAR(drawn[0].max.y, float(c.height) - 40.f * c.scale, 0.01f);
    }
}

TEST_F(CanvasScaling, TheReferenceAreaStaysWholeAndCentred) {
    Node* canvas = MakeCanvas(world);
    // Fits in the reference area with 40 px to spare at the left and right and 60 px above and
    // below.
    Node* panel = MakeNode(canvas, "Panel", Placement::Center(Vec2(0.f), Vec2(1000.f, 1800.f)));
    for (Vec2 window : {Vec2(720, 1560), Vec2(1536, 2048), Vec2(1080, 1920)}) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        ui.SetScreenSize(int(window.x), int(window.y));
        // The reference area sits in the middle of the canvas. In the 720 x 1560 window the canvas
        // is 2340 high, so the area runs from 210 to 2130.
        const UiRect ref = canvas->GetComponent<Canvas>()->referenceRect();
        EXPECT_NEAR(ref.size().x, 1080.f, 1e-3f);
        EXPECT_NEAR(ref.size().y, 1920.f, 1e-3f);
        EXPECT_NEAR(ref.center().x, ui.canvasSize().x * 0.5f, 1e-3f);
        EXPECT_NEAR(ref.center().y, ui.canvasSize().y * 0.5f, 1e-3f);
        const UiRect r = RectOf(*panel).worldRect();
        EXPECT_GE(r.min.x, ref.min.x);
        EXPECT_GE(r.min.y, ref.min.y);
        EXPECT_LE(r.max.x, ref.max.x);
        EXPECT_LE(r.max.y, ref.max.y);
        EXPECT_GE(r.min.x, 0.f);  // and so inside the window
        EXPECT_LE(r.max.y, ui.canvasSize().y);
    }
}

TEST_F(CanvasScaling, ABadWindowSizeIsRefused) {
    ui.SetScreenSize(720, 1560);
    // A zero side would make the scale zero. Both bad sizes are ignored whole, including the side
    // that was valid, and the earlier size stays.
    ui.SetScreenSize(0, 1560);
    ui.SetScreenSize(720, -3);
    EXPECT_EQ(ui.screenSize(), Vec2(720.f, 1560.f));
}

}  // namespace
}  // namespace uitest
