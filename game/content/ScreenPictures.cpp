/*
 * Composes small pictures from rounded rectangles, placed around the centre of a root node and
 * laid back to front, since later siblings are drawn over earlier ones. Round and Rays make the
 * basic pieces, and ShieldBadge and Star are used both alone and inside the larger pictures.
 * Offsets and sizes are fractions of the one length passed in, so a picture scales as a whole,
 * while the two unlock frames stretch to fill their parent. Each public method returns the
 * picture's root, or null when that root could not be made.
 */
#include "game/content/ScreenPictures.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/content/Palette.h"
#include "game/content/UiKit.h"
#include "game/looks/Looks.h"
#include "game/ui/Picture.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::Rgb;
using uikit::Placement;

// The look: the pictures of assets/looks/screens.json; the shapes are the drawings'.
const ScreenPicturesLook& Look() { return Looks::Get().screens.pictures; }

// A corner radius of half the shorter side gives a circle for equal sides and a capsule otherwise:
// 100 by 40 gets radius 20. The result is null if Decor makes nothing.
Picture* Round(engine::Node* parent, const std::string& name, Vec2 at, Vec2 size, Vec4 color, float turn = 0.f) {
    Picture* p = uikit::Decor(parent, name, Placement::Center(at, size), color, 0.5f * std::min(size.x, size.y));
    if (p && turn != 0.f) engine::ui::RectOf(p->node()).SetRotation(turn);
    return p;
}

void Rays(engine::Node* parent, float length, float width, Vec4 color) {
    // Each bar crosses the centre and shows at both ends, so half a turn is enough: 6 bars stand
    // 30 degrees apart and look like 12 rays. The product with 180.f comes first, which keeps the
    // division in floating point.
    for (int i = 0; i < Look().rays; ++i)
        Round(parent, "Ray" + std::to_string(i), Vec2(0.f), {width, length}, color, 180.f * i / Look().rays);
}

}  // namespace

engine::Node* ScreenPictures::ShieldBadge(engine::Node* parent, std::string name, Vec2 at, float d, Vec4 rim, Vec4 face,
                                          Vec4 emblem) {
    Picture* art = Round(parent, name, at, Vec2(d), rim);
    if (!art) return nullptr;
    engine::Node* n = &art->node();
    // The face leaves a rim of 0.08 d showing all round: 8 for a diameter of 100.
    Round(n, "Face", Vec2(0.f), Vec2(0.84f * d), face);
    Round(n, "Bar", Vec2(0.f), {0.62f * d, 0.1f * d}, emblem);
    Round(n, "Post", Vec2(0.f), {0.1f * d, 0.62f * d}, emblem);
    // Comes after the bar and the post to cover their crossing.
    Round(n, "Boss", Vec2(0.f), Vec2(0.24f * d), emblem);
    Round(n, "Shine", {-0.2f * d, 0.22f * d}, {0.16f * d, 0.07f * d}, Look().shine, -35.f);
    return n;
}

engine::Node* ScreenPictures::VictoryArt(engine::Node* parent, std::string name, Vec2 at, float d) {
    engine::Node* art = uikit::Group(parent, std::move(name), Placement::Center(at, Vec2(d)));
    if (!art) return nullptr;
    engine::Node* burst = uikit::Group(art, "Burst", Placement::Fill());
    // The rays must outreach the shield in front of them: for d = 200 they are 210 long against
    // its 148, so 31 shows at each end.
    Rays(burst, 1.05f * d, 0.09f * d, Look().ray);
    ShieldBadge(art, "Shield", Vec2(0.f), 0.74f * d, palette::kCoinsEdge, palette::kNavy, palette::kGold);
    const Vec2 sparkles[] = {{-0.42f * d, 0.36f * d}, {0.44f * d, 0.3f * d}, {0.36f * d, -0.4f * d}};
    const float sizes[] = {0.12f * d, 0.09f * d, 0.07f * d};
    // Positions and sizes are paired by index, so both arrays and the loop's count must change
    // together.
    for (int i = 0; i < 3; ++i) Star(art, "Sparkle" + std::to_string(i), sparkles[i], sizes[i], Look().sparkle);
    return art;
}

engine::Node* ScreenPictures::DefeatArt(engine::Node* parent, std::string name, Vec2 at, float d) {
    engine::Node* art = uikit::Group(parent, std::move(name), Placement::Center(at, Vec2(d)));
    if (!art) return nullptr;
    engine::Node* shield =
        ShieldBadge(art, "Shield", Vec2(0.f), 0.74f * d, Look().greyRim, Look().greyFace, Look().greyEmblem);
    // The cracks are children of the shield and tilt with it. The arrow hangs on the art node, so
    // its angle is its own.
    engine::ui::RectOf(*shield).SetRotation(-12.f);
    // A crack of three turned strokes from the rim to the boss.
    const float s = 0.74f * d;
    // Measured in s, the shield's own diameter, because the shield is the parent. The strokes step
    // down from about 0.43 s, at the face's edge, to about -0.09 s, inside the boss.
    Round(shield, "Crack0", {0.16f * s, 0.3f * s}, {0.035f * s, 0.26f * s}, Look().crack, -20.f);
    Round(shield, "Crack1", {0.07f * s, 0.12f * s}, {0.035f * s, 0.18f * s}, Look().crack, 28.f);
    Round(shield, "Crack2", {0.12f * s, -0.02f * s}, {0.03f * s, 0.14f * s}, Look().crack, -15.f);
    // An arrow stuck in the shield from the upper right: shaft and fletching.
    engine::Node* arrow = uikit::Group(art, "Arrow", Placement::Center({0.22f * d, 0.2f * d}, Vec2(0.f)));
    // The group has no size and serves as a pivot: the arrow is drawn upright along its y axis and
    // then leaned over in one turn.
    engine::ui::RectOf(*arrow).SetRotation(-40.f);
    Round(arrow, "Shaft", {0.f, 0.1f * d}, {0.035f * d, 0.36f * d}, palette::kBow);
    Round(arrow, "FletchL", {-0.03f * d, 0.26f * d}, {0.03f * d, 0.1f * d}, Look().fletch, 25.f);
    Round(arrow, "FletchR", {0.03f * d, 0.26f * d}, {0.03f * d, 0.1f * d}, Look().fletch, -25.f);
    return art;
}

engine::Node* ScreenPictures::OutfitFigure(engine::Node* parent, std::string name, Vec2 at, float h) {
    // The width of 0.7 h is that of the shoulder plates, which reach 0.25 h + 0.1 h = 0.35 h to
    // each side.
    engine::Node* fig = uikit::Group(parent, std::move(name), Placement::Center(at, {0.7f * h, h}));
    if (!fig) return nullptr;
    Round(fig, "Tunic", {0.f, -0.2f * h}, {0.5f * h, 0.48f * h}, Look().outfitTunic);
    Round(fig, "Skirt", {0.f, -0.4f * h}, {0.56f * h, 0.16f * h}, Look().outfitTunicDark);
    Round(fig, "Belt", {0.f, -0.26f * h}, {0.52f * h, 0.06f * h}, palette::kGold);
    Round(fig, "PlateL", {-0.25f * h, 0.0f}, {0.2f * h, 0.14f * h}, palette::kGold);
    Round(fig, "PlateR", {0.25f * h, 0.0f}, {0.2f * h, 0.14f * h}, palette::kGold);
    Round(fig, "Head", {0.f, 0.2f * h}, Vec2(0.34f * h), palette::kSkin);
    Round(fig, "Helmet", {0.f, 0.3f * h}, {0.4f * h, 0.24f * h}, palette::kSteel);
    Round(fig, "Rim", {0.f, 0.22f * h}, {0.42f * h, 0.05f * h}, palette::kGold);
    // The eyes end at 0.18 h, just where the helmet begins, so neither hides the other.
    Round(fig, "EyeL", {-0.06f * h, 0.16f * h}, Vec2(0.04f * h), palette::kEye);
    Round(fig, "EyeR", {0.06f * h, 0.16f * h}, Vec2(0.04f * h), palette::kEye);
    return fig;
}

engine::Node* ScreenPictures::Star(engine::Node* parent, std::string name, Vec2 at, float size, Vec4 color) {
    // The turned square is widest across its diagonal, so the side is shortened: for size 100 it
    // is 72, with a diagonal of about 102 before the rounded corners trim it.
    const float side = 0.72f * size;
    Picture* a = uikit::Decor(parent, std::move(name), Placement::Center(at, Vec2(side)), color, 0.12f * side);
    if (!a) return nullptr;
    // A child of the first square, so the star moves and hides as one node.
    Picture* b = uikit::Decor(&a->node(), "Turned", Placement::Center(Vec2(0.f), Vec2(side)), color, 0.12f * side);
    engine::ui::RectOf(b->node()).SetRotation(45.f);
    return &a->node();
}

engine::Node* ScreenPictures::FrameFilling(engine::Node* parent, std::string name, float size) {
    // The size sets only the corner radii here; the plate takes its extent from the parent.
    Picture* plate = uikit::Decor(parent, std::move(name), Placement::Fill(), Look().frameCool, 0.16f * size);
    if (!plate) return nullptr;
    uikit::Decor(&plate->node(), "Inner", Placement::Fill(18.f, 18.f, 18.f, 18.f), Look().frameCoolInner, 0.13f * size);
    return &plate->node();
}

engine::Node* ScreenPictures::FrameEarned(engine::Node* parent, std::string name, float size) {
    // The root is a plain group and not the plate, because rays placed under the plate as its
    // children would be drawn over it.
    engine::Node* look = uikit::Group(parent, std::move(name), Placement::Fill());
    if (!look) return nullptr;
    engine::Node* burst = uikit::Group(look, "Burst", Placement::Fill());
    // At 1.3 times the size, an upright ray shows 0.15 of it past each edge: 30 for a plate of
    // 200.
    Rays(burst, 1.3f * size, 0.08f * size, Look().ray);
    Picture* plate = uikit::Decor(look, "Plate", Placement::Fill(), Look().frameGold, 0.16f * size);
    uikit::Decor(&plate->node(), "Inner", Placement::Fill(18.f, 18.f, 18.f, 18.f), Look().frameGoldInner, 0.13f * size);
    return look;
}
