// Rectangles laid out inside their parents, and the node transform kept in step.
#include "UiTestKit.h"

namespace uitest {
namespace {

class Rects : public UiWorld {};

TEST_F(Rects, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Node* canvas = MakeCanvas(world);
    Node* parent = MakeNode(canvas, "Parent", Placement::At(Vec2(0.f), Vec2(100.f, 200.f), Vec2(800.f, 600.f)));
    // parent spans canvas x 100..900, y 200..800
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 min, max;  // expected, canvas pixels
    };
    const Case cases[] = {
        {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0.f), Vec2(200.f, 100.f), {400, 450}, {600, 550}},
        {"top-right corner, pivot there",
         Vec2(1.f),
         Vec2(1.f),
         Vec2(1.f),
         Vec2(-10.f),
         Vec2(50.f),
         {840, 740},
         {890, 790}},
        {"bottom-left, centre pivot", Vec2(0.f), Vec2(0.f), Vec2(0.5f), Vec2(0.f), Vec2(100.f), {50, 150}, {150, 250}},
        {"stretched with insets",
         Vec2(0.f),
         Vec2(1.f),
         Vec2(0.5f),
         Vec2(5.f, 0.f),
         Vec2(-40.f, -20.f),
         {125, 210},
         {885, 790}},
        {"stretched across, fixed height at top",
         Vec2(0.f, 1.f),
         Vec2(1.f, 1.f),
         Vec2(0.5f, 1.f),
         Vec2(0.f),
         Vec2(0.f, 120.f),
         {100, 680},
         {900, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = MakeNode(parent, c.what, Placement{c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta});
        const UiRect r = RectOf(*n).worldRect();
        EXPECT_NEAR(r.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, c.max.y, 1e-3f);
        // The node's world position is its pivot in canvas pixels.
        const Vec2 pivotAt = glm::mix(c.min, c.max, c.pivot);
        EXPECT_NEAR(n->position().x, pivotAt.x, 1e-3f);
        EXPECT_NEAR(n->position().y, pivotAt.y, 1e-3f);
    }
}

TEST_F(Rects, SizeFollowsAStretchedParentAndSetSizeKeepsAnchors) {
    Node* canvas = MakeCanvas(world);
    Node* bar = MakeNode(canvas, "Bar", Placement::Fill(40.f, 0.f, 40.f, 0.f));
    EXPECT_EQ(RectOf(*bar).size(), Vec2(1000.f, 1920.f));
    RectOf(*bar).SetSize(Vec2(500.f, 100.f));
    EXPECT_EQ(RectOf(*bar).size(), Vec2(500.f, 100.f));
    ui.SetScreenSize(1080, 2340);  // a taller canvas: the stretched width is fixed, the height is not
    EXPECT_EQ(RectOf(*bar).size(), Vec2(500.f, 100.f + 420.f));
}

TEST_F(Rects, MovingTheNodeThroughItsTransformMovesTheElement) {
    Node* canvas = MakeCanvas(world);
    Node* slot = MakeNode(canvas, "Slot", Placement::At(Vec2(1.f, 0.f), Vec2(-100.f, 100.f), Vec2(80.f)));
    EXPECT_EQ(Vec2(slot->position()), Vec2(980.f, 100.f));

    slot->localPosition += Vec3(0.f, 150.f, 0.f);  // "local position up by 150"
    Frame();
    EXPECT_EQ(RectOf(*slot).anchoredPosition, Vec2(-100.f, 250.f));
    EXPECT_EQ(Vec2(slot->position()), Vec2(980.f, 250.f));

    slot->SetPosition(Vec3(300.f, 400.f, 0.f));  // a world position is a canvas point (of the pivot)
    EXPECT_EQ(RectOf(*slot).worldRect().min, Vec2(220.f, 400.f));

    // Reparented keeping its world position: it stays where it is under the new parent.
    Node* box = MakeNode(canvas, "Box", Placement::At(Vec2(0.f), Vec2(50.f), Vec2(500.f)));
    slot->SetParent(box);
    Frame();
    EXPECT_NEAR(RectOf(*slot).worldRect().min.x, 220.f, 1e-3f);
    EXPECT_NEAR(RectOf(*slot).worldRect().min.y, 400.f, 1e-3f);
}

TEST_F(Rects, ScaleAndTurnComeFromTheNodeAndReachTheChildren) {
    Node* canvas = MakeCanvas(world);
    Node* wheel = MakeNode(canvas, "Wheel", Placement::Center(Vec2(0.f), Vec2(400.f)));
    Node* slot = MakeNode(wheel, "Slot", Placement::Center(Vec2(0.f, 150.f), Vec2(60.f)));
    RectOf(*wheel).SetRotation(90.f);  // counter-clockwise: the slot above the centre goes to its left
    RectOf(*wheel).SetScale(0.5f);
    EXPECT_NEAR(RectOf(*wheel).rotation(), 90.f, 1e-3f);
    const Vec2 c = RectOf(*slot).worldRect().center();
    EXPECT_NEAR(c.x, 540.f - 75.f, 1e-3f);
    EXPECT_NEAR(c.y, 960.f, 1e-3f);
    EXPECT_NEAR(RectOf(*slot).worldRect().size().x, 30.f, 1e-3f);
    EXPECT_TRUE(RectOf(*slot).ContainsCanvasPoint(Vec2(540.f - 75.f + 14.f, 960.f)));
    EXPECT_FALSE(RectOf(*slot).ContainsCanvasPoint(Vec2(540.f - 75.f + 16.f, 960.f)));

    // A tap goes through the same turn and scale; at scale 0 nothing is hit.
    int clicks = 0;
    Button* b = CountingButton(wheel, "Spin", Vec2(0.f, -150.f), Vec2(120.f), clicks);
    Tap(0, Vec2(540.f + 75.f, 960.f));
    EXPECT_EQ(clicks, 1);
    RectOf(b->node()).SetScale(0.f);
    Tap(0, Vec2(540.f + 75.f, 960.f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Rects, AGraphicOnAPlainNodeGetsARectangleOfItsOwn) {
    // A template made without a RectTransform, dropped under the canvas (a flying coin).
    world.templates().Register("Fx/Coin", [](Node& root) { root.AddComponent<Image>()->color = Rgb(0xFFC83D); });
    Node* canvas = MakeCanvas(world);
    Node* coin = world.Instantiate("Fx/Coin", canvas);
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetComponent<RectTransform>(), nullptr);
    coin->SetPosition(Vec3(200.f, 300.f, 0.f));
    const auto drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].min, Vec2(150.f, 250.f));  // 100 x 100 about its pivot
    EXPECT_EQ(drawn[0].max, Vec2(250.f, 350.f));
}

}  // namespace
}  // namespace uitest
