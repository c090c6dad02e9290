// The page dots and the grid's scrolling: where the dots stand, the scroll to a page and its end, a dot
// selected twice, one page, and a drag of the grid let go by the finger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ShopBuilder.h"
#include "game/economy/Dot.h"
#include "game/economy/Pagination.h"

namespace {

constexpr float kDt = 0.02f;

// A canvas with a scroll view of `pages` pages of 582 and a dot row under it.
class Pages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        world.trace().KeepInMemory(true);
        ShopBuilder::RegisterTemplates(world.templates());
        canvas = engine::ui::MakeCanvas(world, "Canvas");
        scroll = engine::ui::MakeScrollView(canvas, "Grid", engine::ui::Placement::Center({0.f, 200.f}, {582.f, 706.f}),
                                            582.f);
        engine::Node* row =
            engine::ui::MakeNode(canvas, "Pagination", engine::ui::Placement::Center({0.f, -300.f}, {600.f, 120.f}));
        pagination = row->AddComponent<Pagination>();
        pagination->dotPrefab = ShopBuilder::kDot;
        pagination->container = scroll->content.get();
    }
    void UsePages(int pages) {
        scroll->content->SetSize({582.f * float(pages), 706.f});
        pagination->SetPageCount(pages);
        Run(0.5);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) world.Frame(kDt);
    }
    std::vector<float> DotXs() const {
        std::vector<float> xs;
        for (const auto& dot : pagination->dots) xs.push_back(engine::ui::RectOf(dot->node()).anchoredPosition.x);
        return xs;
    }
    int DotsOn() const {
        int n = 0;
        for (const auto& dot : pagination->dots) n += dot->isOn ? 1 : 0;
        return n;
    }
    float Position() const { return scroll->horizontalNormalizedPosition(); }

    engine::World world;
    engine::ui::UiSystem& ui = world.AddService<engine::ui::UiSystem>(world);
    engine::Node* canvas = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    Pagination* pagination = nullptr;
};

}  // namespace

TEST_F(Pages, TheDotsAreCentredOnTheRow) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    for (const Case& c :
         {Case{0, {0.f}}, Case{1, {0.f}}, Case{3, {-60.f, 0.f, 60.f}}, Case{4, {-90.f, -30.f, 30.f, 90.f}}}) {
        SCOPED_TRACE(c.count);
        pagination->SetPageCount(c.count);
        world.Frame(kDt);  // the dots of the count before are gone
        EXPECT_EQ(DotXs(), c.xs);
        EXPECT_EQ(static_cast<int>(canvas->Find("Pagination")->children().size()), static_cast<int>(c.xs.size()));
        EXPECT_EQ(DotsOn(), 1);
        EXPECT_TRUE(pagination->dots.front()->isOn) << "dot 0 is selected";
        EXPECT_EQ(pagination->curPage, 0);
    }
}

TEST_F(Pages, GoingToAPageScrollsThereInAThirdOfASecond) {
    UsePages(4);
    EXPECT_FLOAT_EQ(Position(), 0.f);
    pagination->GoToPage(2);
    EXPECT_EQ(pagination->curPage, 2);
    world.Frame(kDt);
    const float early = Position();
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 2.f / 3.f) << "on its way";
    Run(0.3);
    EXPECT_NEAR(Position(), 2.f / 3.f, 1e-5) << "page 2 of 4";
    // Page 2 of the content is what the view shows.
    EXPECT_NEAR(-scroll->content->anchoredPosition.x, 2.f * 582.f, 0.01f);
}

TEST_F(Pages, SelectingADotSelectsItAloneAndTwiceScrollsOnce) {
    UsePages(3);
    pagination->SelectDot(2);
    EXPECT_EQ(DotsOn(), 1);
    EXPECT_TRUE(pagination->dots[2]->isOn);
    EXPECT_EQ(pagination->dots[2]->bg->color, pagination->dots[2]->selected.color);
    EXPECT_EQ(pagination->dots[0]->bg->color, pagination->dots[0]->normal.color);
    Run(0.5);
    EXPECT_NEAR(Position(), 1.f, 1e-5);
    const size_t scrolls = world.trace().Of("shop").size();
    scroll->SetHorizontalNormalizedPosition(0.4f);  // moved by something else meanwhile
    pagination->dots[2]->Select();
    Run(0.5);
    EXPECT_EQ(world.trace().Of("shop").size(), scrolls) << "no second scroll";
    EXPECT_NEAR(Position(), 0.4f, 1e-5);
    pagination->SelectDot(7);  // clamped
    EXPECT_EQ(pagination->curPage, 2);
    pagination->SelectDot(-1);
    EXPECT_EQ(pagination->curPage, 0);
    EXPECT_TRUE(pagination->dots[0]->isOn);
}

TEST_F(Pages, OnePageStaysAtTheStart) {
    UsePages(1);
    pagination->GoToPage(0);
    Run(0.5);
    EXPECT_FLOAT_EQ(Position(), 0.f);
    EXPECT_FALSE(std::isnan(Position()));
}

// Dragging the grid by hand and letting go rests it on the nearest page (or the next, when flicked) and
// selects that page's dot.
TEST_F(Pages, AGridLetGoRestsOnTheNearestPageAndSelectsItsDot) {
    UsePages(3);
    const engine::Vec2 centre = engine::ui::RectOf(scroll->node()).worldRect().center();
    auto drag = [&](float dx, int steps) {
        world.input().FingerDown(0, centre);
        world.Frame(kDt);
        for (int i = 1; i <= steps; ++i) {
            world.input().FingerMove(0, centre + engine::Vec2(dx * float(i) / float(steps), 0.f));
            world.Frame(kDt);
        }
        world.input().FingerUp(0, centre + engine::Vec2(dx, 0.f));
        world.Frame(kDt);
        Run(0.6);
    };
    drag(-400.f, 40);  // slowly, most of a page to the left
    EXPECT_EQ(pagination->curPage, 1);
    EXPECT_TRUE(pagination->dots[1]->isOn);
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
    drag(-150.f, 40);  // slowly, not half a page: back to where it was
    EXPECT_EQ(pagination->curPage, 1);
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
    drag(-200.f, 4);  // a flick
    EXPECT_EQ(pagination->curPage, 2);
    EXPECT_TRUE(pagination->dots[2]->isOn);
    EXPECT_NEAR(Position(), 1.f, 1e-4);
}
