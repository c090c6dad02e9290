// The scroll view: normalised position against content offset and pages, dragging,
// inertia and the ends.
#include "UiTestKit.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// A 600-wide viewport at the canvas centre over content of four 600-wide pages.
class Scrolling : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas(world);
        scroll = MakeScrollView(canvas, "Grid", Placement::Center(Vec2(0.f), Vec2(600.f, 400.f)), 2400.f);
        Frame();
    }
    float ContentLeft() const { return RectOf(scroll->content->node()).worldRect().min.x; }
    static constexpr float kViewLeft = 540.f - 300.f;

    Node* canvas = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, NormalisedPositionMapsToTheContentOffsetAndToPages) {
    const struct {
        float normalized, contentLeft;
    } cases[] = {
        {0.f, kViewLeft}, {1.f, kViewLeft - 1800.f}, {0.5f, kViewLeft - 900.f}, {1.f / 3.f, kViewLeft - 600.f}};
    for (auto c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentLeft(), c.contentLeft, 1e-3f) << "at " << c.normalized;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized, 1e-5f);
    }
    // Page i of n equal pages: its left edge at the viewport's left edge.
    for (int page = 0; page < 4; ++page) {
        scroll->SetHorizontalNormalizedPosition(ScrollRect::PagePosition(page, 4));
        EXPECT_NEAR(ContentLeft(), kViewLeft - 600.f * float(page), 1e-3f) << "page " << page;
        EXPECT_EQ(ScrollRect::NearestPage(scroll->horizontalNormalizedPosition(), 4), page);
    }
    EXPECT_FLOAT_EQ(ScrollRect::PagePosition(2, 4), 2.f / 3.f);
    EXPECT_EQ(ScrollRect::PagePosition(0, 1), 0.f) << "a single page";
    EXPECT_EQ(ScrollRect::PagePosition(9, 3), 1.f) << "pages past the end are clamped";
    EXPECT_EQ(ScrollRect::PagePosition(-1, 3), 0.f);
}

TEST_F(Scrolling, ValueChangesAreHeardOncePerFrameOfMovement) {
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&heard](Vec2 v) { heard.push_back(v.x); });
    Frame();
    EXPECT_TRUE(heard.empty());
    scroll->SetHorizontalNormalizedPosition(0.5f);
    Frame(3);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-5f);
}

TEST_F(Scrolling, ADragScrollsAndInertiaDecaysTheSameWayEveryRun) {
    // Four frames of 60 px to the left, then the finger lifts.
    auto run = [this] {
        scroll->content->anchoredPosition = Vec2(0.f);  // the very same start each run
        scroll->StopMovement();
        Frame();
        world.input().FingerDown(0, Mid());
        Frame();
        for (int i = 1; i <= 4; ++i) {
            world.input().FingerMove(0, Mid(Vec2(-60.f * float(i), 0.f)));
            Frame();
        }
        world.input().FingerUp(0, Mid(Vec2(-240.f, 0.f)));
        Frame();
        std::vector<float> speeds, lefts;
        for (int i = 0; i < 240; ++i) {
            speeds.push_back(scroll->velocity().x);
            lefts.push_back(ContentLeft());
            Frame();
        }
        return std::make_pair(speeds, lefts);
    };
    const auto [speeds, lefts] = run();
    EXPECT_LT(speeds.front(), -1000.f) << "moving left at the release";
    // The first 60 px went to the drag threshold: the content moved 180 px with the finger.
    EXPECT_NEAR(lefts.front(), kViewLeft - 180.f + speeds.front() * kDt, 1.f);
    for (size_t i = 1; i < speeds.size(); ++i) {
        EXPECT_LE(std::abs(speeds[i]), std::abs(speeds[i - 1]) + 1e-3f) << "frame " << i;
        EXPECT_LE(lefts[i], lefts[i - 1] + 1e-3f) << "it coasts on in the same direction";
    }
    EXPECT_EQ(speeds.back(), 0.f) << "and stops";
    EXPECT_LT(lefts.back(), lefts.front() - 100.f);
    // After one second of coasting the speed is near decelerationRate of what it was.
    EXPECT_NEAR(speeds[60] / speeds[0], scroll->decelerationRate, 0.01f);

    const auto again = run();
    EXPECT_EQ(again.first, speeds) << "deterministic under a fixed frame time";
    EXPECT_EQ(again.second, lefts);
}

TEST_F(Scrolling, TheEndsSpringBackOrHold) {
    // Dragged 300 px right past the left end: elastic content follows less than the finger ...
    Drag(0, Mid(), Mid(Vec2(320.f, 0.f)), 10);
    const float over = ContentLeft() - kViewLeft;
    EXPECT_GT(over, 0.f);
    EXPECT_LT(over, 300.f);
    // ... and comes back to the end within about a second, without passing it.
    float lowest = ContentLeft();
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, ContentLeft());
    }
    EXPECT_NEAR(ContentLeft(), kViewLeft, 0.5f);
    EXPECT_GE(lowest, kViewLeft - 1e-3f);

    scroll->movementType = ScrollMovement::Clamped;
    Drag(0, Mid(), Mid(Vec2(320.f, 0.f)), 10);
    EXPECT_NEAR(ContentLeft(), kViewLeft, 1e-3f) << "clamped content never leaves the end";
    scroll->SetHorizontalNormalizedPosition(1.f);
    Drag(0, Mid(), Mid(Vec2(-900.f, 0.f)), 3);
    Frame(30);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.f, 1e-4f);
}

TEST_F(Scrolling, ATouchCatchesCoastingContent) {
    Drag(0, Mid(), Mid(Vec2(-300.f, 0.f)), 3);
    Frame();
    ASSERT_NE(scroll->velocity().x, 0.f);
    world.input().FingerDown(1, Mid());
    Frame();
    EXPECT_EQ(scroll->velocity().x, 0.f);
}

}  // namespace
}  // namespace uitest
