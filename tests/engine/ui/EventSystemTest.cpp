// Pointer events driven through engine::Input: which element a tap reaches, when a
// press counts as a click, and the "is this pointer over the interface" test.
#include "UiTestKit.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

class EventSystem : public UiWorld {};

TEST_F(EventSystem, TheTopmostButtonTakesTheTapThroughOverlappingPanels) {
    Node* canvas = MakeCanvas(world);
    int below = 0, above = 0;
    CountingButton(canvas, "Below", Vec2(0.f), Vec2(400.f, 200.f), below);
    Image* covering = MakePanel(canvas, "Covering Panel", Placement::Center(Vec2(0.f), Vec2(600.f, 600.f)));
    CountingButton(&covering->node(), "Above", Vec2(0.f), Vec2(300.f, 160.f), above);

    Tap(0, Mid());  // on both buttons: the later sibling's is on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    Tap(0, Mid(Vec2(180.f, 0.f)));  // on the panel beside the top button: the panel takes it
    EXPECT_EQ(above + below, 1);

    covering->raycastTarget = false;  // a panel that does not catch the pointer lets it through
    Tap(0, Mid(Vec2(180.f, 0.f)));
    EXPECT_EQ(below, 1);
}

TEST_F(EventSystem, HiddenOrTransparentElementsTakeNoTap) {
    Node* canvas = MakeCanvas(world);
    int below = 0, top = 0;
    CountingButton(canvas, "Below", Vec2(0.f), Vec2(400.f, 200.f), below);
    Button* topButton = CountingButton(canvas, "Top", Vec2(0.f), Vec2(400.f, 200.f), top);
    auto* group = topButton->node().AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        bool active;
        float alpha;
        bool blocks;
        int expectTop, expectBelow;
    };
    const Case cases[] = {
        {"shown", true, 1.f, true, 1, 0},
        {"inactive", false, 1.f, true, 0, 1},
        {"group alpha 0", true, 0.f, true, 0, 1},
        {"faint but visible", true, 0.05f, true, 1, 0},
        {"not blocking raycasts", true, 1.f, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        top = below = 0;
        topButton->node().SetActive(c.active);
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocks;
        Tap(0, Mid());
        EXPECT_EQ(top, c.expectTop);
        EXPECT_EQ(below, c.expectBelow);
    }
}

TEST_F(EventSystem, PointerOverUiPerFingerAndForTheMouse) {
    Node* canvas = MakeCanvas(world);
    int clicks = 0;
    CountingButton(canvas, "Button", Vec2(0.f), Vec2(400.f, 200.f), clicks);
    MakeLabel(canvas, "Caption", "not a target", Placement::Center(Vec2(0.f, 400.f), Vec2(600.f, 200.f)));

    world.input().FingerDown(0, Mid());                   // over the button
    world.input().FingerDown(1, Mid(Vec2(0.f, -500.f)));  // over nothing
    world.input().FingerDown(2, Mid(Vec2(0.f, 400.f)));   // over a label, which lets the pointer through
    world.input().MouseMove(Mid(Vec2(0.f, -500.f)));
    Frame();
    const Input& in = world.input();
    EXPECT_TRUE(in.IsPointerOverUi(0));
    EXPECT_FALSE(in.IsPointerOverUi(1));
    EXPECT_FALSE(in.IsPointerOverUi(2));
    EXPECT_FALSE(in.IsPointerOverUi(7));  // no such finger
    EXPECT_FALSE(in.IsPointerOverUi(-1));

    world.input().MouseMove(Mid(Vec2(150.f, 50.f)));
    Frame();
    EXPECT_TRUE(in.IsPointerOverUi(-1));
}

TEST_F(EventSystem, AClickNeedsPressOnTheControlAndReleaseOverItByTheSamePointer) {
    Node* canvas = MakeCanvas(world);
    int clicks = 0, other = 0;
    Button* b = CountingButton(canvas, "Button", Vec2(0.f), Vec2(400.f, 200.f), clicks);
    CountingButton(canvas, "Other", Vec2(0.f, 500.f), Vec2(400.f, 200.f), other);
    Input& in = world.input();

    Click(Mid());
    EXPECT_EQ(clicks, 1) << "the mouse clicks too";

    // Pressed inside, dragged out and back, released inside: still its click. Outside, it does not look pressed.
    in.FingerDown(0, Mid());
    Frame();
    in.FingerMove(0, Mid(Vec2(0.f, 300.f)));
    Frame();
    EXPECT_FALSE(b->pressed());
    in.FingerMove(0, Mid());
    Frame();
    EXPECT_TRUE(b->pressed());
    in.FingerUp(0, Mid());
    Frame();
    EXPECT_EQ(clicks, 2);

    // A swipe across the control, with no scroll view above it, is its click.
    Drag(0, Mid(Vec2(-180.f, 0.f)), Mid(Vec2(180.f, 0.f)), 6);
    EXPECT_EQ(clicks, 3);

    // Pressed on it and released outside, or over another control: nothing is clicked.
    Drag(0, Mid(), Mid(Vec2(0.f, 300.f)), 3);
    Drag(0, Mid(), Mid(Vec2(0.f, 500.f)), 4);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(b->pressed());

    // Pressed outside, or on another control, and released inside.
    Drag(0, Mid(Vec2(0.f, 300.f)), Mid(), 3);
    Drag(1, Mid(Vec2(0.f, 500.f)), Mid(), 4);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(other, 0);

    // One finger presses, another lifts on the button: neither clicks.
    in.FingerDown(0, Mid());
    Frame();
    in.FingerDown(1, Mid(Vec2(0.f, -600.f)));
    Frame();
    in.FingerMove(1, Mid());
    Frame();
    in.FingerUp(1, Mid());
    Frame();
    EXPECT_EQ(clicks, 3);
    in.FingerUp(0, Mid());  // the first finger still clicks
    Frame();
    EXPECT_EQ(clicks, 4);

    // A small wobble inside the button is still a click.
    Drag(0, Mid(), Mid(Vec2(30.f, 10.f)), 2);
    EXPECT_EQ(clicks, 5);

    // A press the system takes away over the button (the touch cancelled): no click, and it lets go.
    in.FingerDown(0, Mid());
    Frame();
    InputFrame cancelled;
    cancelled.touches.push_back(Touch{0, TouchPhase::Canceled, Mid(), Vec2(0.f)});
    in.Play(cancelled);
    Frame();
    EXPECT_EQ(clicks, 5);
    EXPECT_FALSE(b->pressed());
}

TEST_F(EventSystem, PressedButtonsShrinkAndDisabledOnesDoNothing) {
    Node* canvas = MakeCanvas(world);
    int clicks = 0;
    Button* b = CountingButton(canvas, "Button", Vec2(0.f), Vec2(400.f, 200.f), clicks);
    world.input().FingerDown(0, Mid());
    Frame();
    EXPECT_TRUE(b->pressed());
    auto drawn = Draw();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NEAR(drawn[0].max.x - drawn[0].min.x, 400.f * 0.95f, 0.01f);
    world.input().FingerUp(0, Mid());
    Frame();
    EXPECT_FALSE(b->pressed());
    EXPECT_NEAR(Draw()[0].max.x - Draw()[0].min.x, 400.f, 0.01f);

    b->interactable = false;
    Tap(0, Mid());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->pressed());
    b->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap(0, Mid());
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the controls below it";
}

TEST_F(EventSystem, ADragInsideAScrollViewScrollsItAndCancelsTheClick) {
    Node* canvas = MakeCanvas(world);
    ScrollRect* scroll = MakeScrollView(canvas, "Scroll", Placement::Center(Vec2(0.f), Vec2(600.f, 400.f)), 1800.f);
    scroll->inertia = false;
    int clicks = 0;
    // A button in the content at the viewport's centre.
    Button* b = MakeButton(&scroll->content->node(), "Item",
                           Placement::At(Vec2(0.f, 0.5f), Vec2(150.f, 0.f), Vec2(300.f, 200.f)));
    b->onClick.AddListener([&clicks] { ++clicks; });
    Frame();

    Drag(0, Mid(), Mid(Vec2(-200.f, 0.f)), 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->pressed());
    EXPECT_NEAR(scroll->content->anchoredPosition.x, -200.f + 40.f, 1e-3f)
        << "the content follows the finger from the frame the drag began (40 px in, past the threshold)";

    Tap(0, Mid(Vec2(-200.f, 0.f)));  // the button moved with the content
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystem, CanvasesStackBySortingOrderAndEventsRunWhileTimeIsFrozen) {
    Node* back = MakeCanvas(world, "Overlay", 5);
    Node* front = MakeCanvas(world, "Canvas", 0);
    int onBack = 0, onFront = 0;
    CountingButton(back, "Back", Vec2(0.f), Vec2(400.f, 200.f), onBack);
    CountingButton(front, "Front", Vec2(0.f), Vec2(400.f, 200.f), onFront);
    world.time().timeScale = 0.f;
    Tap(0, Mid());
    EXPECT_EQ(onBack, 1) << "the higher sorting order is drawn last and is hit first";
    EXPECT_EQ(onFront, 0);
}

TEST_F(EventSystem, MaskedChildrenTakeNoTapOutsideTheirViewport) {
    Node* canvas = MakeCanvas(world);
    ScrollRect* scroll = MakeScrollView(canvas, "Scroll", Placement::Center(Vec2(0.f), Vec2(400.f, 400.f)), 1200.f);
    int clicks = 0;
    Button* b = MakeButton(&scroll->content->node(), "Far Item",
                           Placement::At(Vec2(0.f, 0.5f), Vec2(700.f, 0.f), Vec2(300.f, 200.f)));
    b->onClick.AddListener([&clicks] { ++clicks; });
    // The item lies right of the viewport, at canvas x 540 - 200 + 700 = 1040.
    Tap(0, Vec2(1040.f, 960.f));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(world.input().IsPointerOverUi(0));
}

TEST_F(EventSystem, AButtonThatGoesAwayMidPressIsForgotten) {
    Node* canvas = MakeCanvas(world);
    int clicks = 0;
    Button* b = CountingButton(canvas, "Button", Vec2(0.f), Vec2(400.f, 200.f), clicks);
    world.input().FingerDown(0, Mid());
    Frame();
    world.Destroy(&b->node());
    Frame();
    world.input().FingerUp(0, Mid());
    Frame();
    EXPECT_EQ(clicks, 0);

    // A listener that hides its own button on click is safe, and the click counts once.
    Button* c = CountingButton(canvas, "Again", Vec2(0.f), Vec2(400.f, 200.f), clicks);
    c->onClick.AddListener([c] { c->node().SetActive(false); });
    Tap(0, Mid());
    Tap(0, Mid());
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystemLifetime, AServiceMadeAfterTheScreenDrivesItAndAHeldFingerSurvivesASceneLoad) {
    Log::SetEcho(false);
    World world;
    int clicks = 0;
    auto build = [&clicks](World& w) {
        Node* canvas = MakeCanvas(w);
        MakeButton(canvas, "Go", Placement::Center(Vec2(0.f), Vec2(400.f, 200.f)))->onClick.AddListener([&clicks] {
            ++clicks;
        });
    };
    world.RegisterScene("Menu", build);
    world.LoadSceneNow("Menu");
    {
        UiSystem& ui = world.AddService<UiSystem>(world);
        world.input().FingerDown(0, Mid());
        world.Frame(kDt);
        world.input().FingerUp(0, Mid());
        world.Frame(kDt);
        EXPECT_EQ(clicks, 1);

        // A finger down when the scene reloads under it: the new button is not clicked by its release.
        world.input().FingerDown(0, Mid());
        world.Frame(kDt);
        world.LoadScene("Menu");
        world.Frame(kDt);
        world.input().FingerUp(0, Mid());
        world.Frame(kDt);
        EXPECT_EQ(clicks, 1);
        world.RemoveService(ui);
    }
    EXPECT_FALSE(world.input().IsPointerOverUi(0)) << "the service took its hook with it";
    world.Frame(kDt);  // and the controls it knew carry on without it
    Log::SetEcho(true);
}

}  // namespace
}  // namespace uitest
