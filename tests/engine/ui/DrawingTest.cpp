// What the painter is asked to draw: order, opacity, clipping, fills and text.
#include "UiTestKit.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Builds small interface trees in a test world and checks the calls a recording painter receives
// for them. Draw() hands back the images in painting order, back to front, while the painter keeps
// the texts and clip rectangles of the same pass, so a check on painter state has to follow the
// Draw() it is about. Expected positions are worked out by hand from a canvas whose centre is
// (540, 960). The row layout is the exception: it is checked through world rectangles after a
// Frame(), without painting.
class Drawing : public UiWorld {};

TEST_F(Drawing, SiblingOrderAndSortingOrderDecideWhatIsOnTop) {
    // Created first on purpose: if canvases were painted in creation order, blue would come out
    // first instead of last.
    Node* top = MakeCanvas(world, "Top", 1);
    Node* base = MakeCanvas(world, "Base", 0);
    MakeImage(top, "T", Placement::Center(Vec2(0.f), Vec2(10.f)), Rgb(0x0000FF));
    MakeImage(base, "A", Placement::Center(Vec2(0.f), Vec2(10.f)), Rgb(0xFF0000));
    Image* b = MakeImage(base, "B", Placement::Center(Vec2(0.f), Vec2(10.f)), Rgb(0x00FF00));
    auto drawn = Draw();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, Rgb(0xFF0000));
    EXPECT_EQ(drawn[1].color, Rgb(0x00FF00));
    EXPECT_EQ(drawn[2].color, Rgb(0x0000FF)) << "the higher sorting order is drawn after";

    // Moving B to the front of the sibling list puts it beneath A, and the next draw has to pick
    // that up.
    b->node().SetAsFirstSibling();
    drawn = Draw();
    EXPECT_EQ(drawn[0].color, Rgb(0x00FF00));
    EXPECT_EQ(drawn[1].color, Rgb(0xFF0000));
}

TEST_F(Drawing, GroupOpacityMultipliesDownAndHidesAtZero) {
    Node* canvas = MakeCanvas(world);
    Image* outer = MakeImage(canvas, "Outer", Placement::Center(Vec2(0.f), Vec2(400.f)), Rgb(0xFFFFFF, 0.8f));
    Label* text = MakeLabel(&outer->node(), "Text", "hello", Placement::Fill());
    outer->node().AddComponent<CanvasGroup>()->alpha = 0.5f;
    text->node().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    // The image's own alpha of 0.8 times the 0.5 of the group on its node.
    EXPECT_FLOAT_EQ(drawn[0].color.w, 0.4f);
    ASSERT_EQ(painter.texts().size(), 1u);
    // The label lies under both groups, so 0.5 x 0.5 = 0.25; the parent image's own 0.8 is not
    // inherited. The outline's alpha of 0.6 is scaled by the same 0.25, to 0.15.
    EXPECT_FLOAT_EQ(painter.texts()[0].draw.color.w, 0.25f);
    EXPECT_FLOAT_EQ(painter.texts()[0].draw.outlineColor.w, 0.6f * 0.25f);

    // Zero on the outer group drops the whole subtree: no call is made at all, even for the label
    // whose own group is still at 0.5.
    outer->node().GetComponent<CanvasGroup>()->alpha = 0.f;
    EXPECT_TRUE(Draw().empty());
    EXPECT_TRUE(painter.texts().empty());
}

TEST_F(Drawing, FillAmountsStayWithinZeroAndOne) {
    Node* canvas = MakeCanvas(world);
    Image* bar = MakeBar(canvas, "Bar", Placement::Center(Vec2(0.f), Vec2(600.f, 40.f)), 0.3f);
    // NaN fails every ordered comparison, so a plain clamp can let it through; the setter has to
    // turn it into 0. The results are compared exactly, without a tolerance.
    const struct {
        float set, expect;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {1.7f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {std::nanf(""), 0.f}};
    for (auto c : cases) {
        bar->SetFillAmount(c.set);
        EXPECT_EQ(bar->fillAmount(), c.expect) << "set " << c.set;
    }
    // A cover that shrinks by steps lands on 0, not below.
    bar->SetFillAmount(0.05f);
    // 0.05 - 0.1 is about -0.05, which the setter raises to exactly 0.
    bar->SetFillAmount(bar->fillAmount() - 0.1f);
    EXPECT_EQ(bar->fillAmount(), 0.f);
    bar->SetFillAmount(0.6f);
    const auto drawn = Draw();
    // A bar paints two images, and the fill that MakeBar returned is the second, on top.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].fill, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(drawn[1].fillAmount, 0.6f);
}

TEST_F(Drawing, ViewportsClipTheirChildrenOnly) {
    Node* canvas = MakeCanvas(world);
    ScrollRect* scroll = MakeScrollView(canvas, "Scroll", Placement::Center(Vec2(0.f), Vec2(400.f, 200.f)), 800.f);
    MakeImage(&scroll->content->node(), "Item", Placement::Fill());
    MakeImage(canvas, "After", Placement::Center(Vec2(0.f), Vec2(10.f)));
    Draw();
    // The scroll view's own background is an invisible hit area: not painted at all.
    ASSERT_EQ(painter.images().size(), 2u);
    ASSERT_EQ(painter.images()[0].clip.size(), 2u);
    // The clip is kept as two corners, minimum then maximum: (540, 960) less and plus half of 400
    // x 200. It is the viewport's rectangle, not that of the 800 wide content.
    EXPECT_EQ(painter.images()[0].clip[0], Vec2(340.f, 860.f));
    EXPECT_EQ(painter.images()[0].clip[1], Vec2(740.f, 1060.f));
    EXPECT_TRUE(painter.images()[1].clip.empty()) << "the clip ends with the viewport";
    // Each clip pushed during the pass has been popped again.
    EXPECT_EQ(painter.clipDepth(), 0);
}

TEST_F(Drawing, TurnsScalesAndTheWindowReachThePainter) {
    ui.SetScreenSize(540, 960);  // half size: everything drawn at half
    Node* canvas = MakeCanvas(world);
    Image* card =
        MakeImage(canvas, "Card", Placement::Center(Vec2(100.f, 0.f), Vec2(200.f, 100.f)), Rgb(0xFFFFFF), 32.f);
    Label* caption = MakeLabel(&card->node(), "Caption", "盾牌 Shield", Placement::Fill(), LabelStyle::OnPanel(40.f));
    // Turn and scale are set on the card alone; the caption has to take both from its parent.
    RectOf(card->node()).SetRotation(30.f);
    RectOf(card->node()).SetScale(2.f);
    Draw();
    ASSERT_EQ(painter.images().size(), 1u);
    const UiImageDraw& d = painter.images()[0].draw;
    EXPECT_NEAR(d.rotationDegrees, 30.f, 1e-4f);
    // The card's centre is at canvas x 640, so 320 in the half-size window. Turning and scaling
    // about the pivot leave it in place.
    EXPECT_NEAR(d.pivot.x, (540.f + 100.f) * 0.5f, 1e-3f);
    EXPECT_NEAR(d.pivot.y, 960.f * 0.5f, 1e-3f);
    // The corners describe the card before its turn, which travels separately as rotationDegrees;
    // the box around the turned card would be about 223 wide.
    EXPECT_NEAR(d.max.x - d.min.x, 200.f, 1e-3f);  // 200 wide x 2 (node) x 0.5 (window)
    // Radius and font size scale as the width does: 32 x 2 x 0.5 = 32, and 40 likewise stays 40.
    EXPECT_NEAR(d.cornerRadius, 32.f, 1e-3f);
    const auto* t = painter.FindText("盾牌 Shield");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->draw.fontSize, 40.f, 1e-3f);
    EXPECT_NEAR(t->draw.rotationDegrees, 30.f, 1e-4f);
    EXPECT_EQ(t->draw.color, Colors().ink);
    EXPECT_FALSE(t->draw.outline);
    (void)caption;
}

TEST_F(Drawing, PicturesComeThroughTheLoaderAndKeepTheirAspect) {
    Node* canvas = MakeCanvas(world);
    Image* icon = MakeImage(canvas, "Icon", Placement::Center(Vec2(0.f), Vec2(300.f)));
    icon->SetPicture("Shields/Icons/3");  // built before the renderer installs its loader
    icon->preserveAspect = true;
    std::vector<std::string> asked;
    ui.loadPicture = [&asked](std::string_view path) {
        asked.emplace_back(path);
        return UiPicture{7, 200, 100};
    };
    Draw();
    // A second pass, so that a picture loaded again on each draw would show up as two entries in
    // asked.
    Draw();
    EXPECT_EQ(asked, std::vector<std::string>{"Shields/Icons/3"}) << "loaded once";
    const UiImageDraw& d = painter.images()[0].draw;
    EXPECT_EQ(d.picture.texture, 7u);
    EXPECT_NEAR(d.max.x - d.min.x, 300.f, 1e-3f);
    // A 200 x 100 picture in a 300 square is limited by the width: 300 x 100 / 200 = 150.
    EXPECT_NEAR(d.max.y - d.min.y, 150.f, 1e-3f);
    icon->SetNativeSize();
    EXPECT_EQ(RectOf(icon->node()).size(), Vec2(200.f, 100.f));

    ui.loadPicture = nullptr;  // headless: no loader, an empty picture and a plain rectangle
    // A new path, so the picture already loaded for the other one cannot be the answer.
    icon->SetPicture("Shields/Icons/4");
    EXPECT_EQ(icon->picture().width, 0);
}

TEST_F(Drawing, ControlsThatCannotBeUsedLookDimmed) {
    Node* canvas = MakeCanvas(world);
    Button* b = MakeButton(canvas, "Go", Placement::Center(Vec2(0.f), Vec2(400.f, 160.f)));
    // Draws anew on each call, so it sees the flags as they are then; at() throws if the face is
    // missing.
    auto faceColour = [&] { return Draw().at(1).color; };  // the edge, then the face
    EXPECT_EQ(faceColour(), Colors().accent);
    b->interactable = false;
    EXPECT_EQ(faceColour(), Colors().accent * b->disabledTint);
    b->interactable = true;
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(faceColour(), Colors().accent * b->disabledTint) << "a group above counts too";
    // Back to the full accent colour: dimming must not alter the colour the face keeps.
    group->interactable = true;
    EXPECT_EQ(faceColour(), Colors().accent);
}

TEST_F(Drawing, ARowLinesUpItsActiveChildren) {
    Node* canvas = MakeCanvas(world);
    HorizontalLayout* row = MakeRow(canvas, "Dots", Placement::Center(Vec2(0.f), Vec2(600.f, 40.f)), 30.f);
    std::vector<Node*> dots;
    for (int i = 0; i < 4; ++i) dots.push_back(MakeNode(&row->node(), "Dot", Placement::Center(Vec2(0.f), Vec2(30.f))));
    // The dots were all placed at the row's centre, so the spread checked below comes from the
    // layout.
    Frame();
    // Four 30 px dots with 30 px between them span 210 px, centred on the row (canvas x 435..645).
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(RectOf(*dots[size_t(i)]).worldRect().center().x, 450.f + 60.f * float(i), 1e-3f) << i;
    // A hidden dot gives up its place. The row starts at 540 - 300 = 240, so dot 1 moves to 250
    // and dot 3, two steps of 60 further, to 370.
    dots[0]->SetActive(false);
    row->align = RowAlign::Left;
    row->paddingLeft = 10.f;
    Frame();
    EXPECT_NEAR(RectOf(*dots[1]).worldRect().min.x, 240.f + 10.f, 1e-3f);
    EXPECT_NEAR(RectOf(*dots[3]).worldRect().min.x, 240.f + 10.f + 120.f, 1e-3f);
}

}  // namespace
}  // namespace uitest
