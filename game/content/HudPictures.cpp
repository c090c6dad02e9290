/*
 * Draws the HUD's small pictures from plain rounded rectangles instead of image files. Each
 * picture is one node whose pieces are children placed relative to it, so moving or turning that
 * node carries the whole picture along. Pieces added later cover earlier ones, which makes the
 * order of the calls part of the drawing. Hand, Halo and PraiseBadge return null when their own
 * node could not be made.
 */
#include "game/content/HudPictures.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using uikit::Placement;

// [SECTION] looks
const Vec4 kGlove = engine::ui::Rgb(0xFFFFFF);
const Vec4 kGloveLine = engine::ui::Rgb(0x1B2A41, 0.85f);
const Vec4 kCuff = engine::ui::Rgb(0x3FA9F5);
// Added on every side, so an outline piece is 12 larger each way than its part: the 38 x 112
// finger gets a 50 x 124 one.
constexpr float kLine = 6.f;  // outline thickness of the glove
const Vec4 kHint = engine::ui::Rgb(0xFFFFFF, 0.9f);
const Vec4 kHalo = engine::ui::Rgb(0xFFFFFF, 0.35f);
const Vec4 kSparkle = engine::ui::Rgb(0xFFF4B0);
constexpr Vec2 kRibbon{700.f, 170.f};
constexpr float kRibbonEdge = 14.f;  // how much of the darker edge shows below the face
constexpr float kPraiseSize = 104.f;
constexpr float kTilt = 4.f;  // degrees, counter-clockwise

// One part of the glove: a rounded rectangle, relative to the fingertip.
struct Part {
    const char* name;
    Vec2 centre, size;
    float turn;  // degrees
};
// The table's order is also the drawing order. Centres are measured from the fingertip: the finger
// is 112 high and centred at -56, so its top edge is exactly at 0. Moving or resizing it without
// the other would shift the touch point.
const Part kGloveParts[] = {
    {"Finger", {0.f, -56.f}, {38.f, 112.f}, 0.f},  // the pointing finger; its tip at the origin
    {"Thumb", {-38.f, -138.f}, {34.f, 76.f}, 38.f},  {"Palm", {28.f, -150.f}, {116.f, 110.f}, 0.f},
    {"Knuckle1", {22.f, -96.f}, {32.f, 52.f}, 0.f},  {"Knuckle2", {50.f, -100.f}, {32.f, 48.f}, 0.f},
    {"Knuckle3", {76.f, -108.f}, {30.f, 42.f}, 0.f},
};

// A corner radius of half the shorter side gives fully round ends: 19 for the 38 wide finger.
void Rounded(engine::Node* parent, const std::string& name, Vec2 centre, Vec2 size, float turn, Vec4 color) {
    Picture* p = uikit::Decor(parent, name, Placement::Center(centre, size), color, 0.5f * std::min(size.x, size.y));
    if (p && turn != 0.f) engine::ui::RectOf(p->node()).SetRotation(turn);
}

}  // namespace

engine::Node* HudPictures::Hand(engine::Node* parent, std::string name, Vec2 at) {
    // The group has no size; its origin is the fingertip, and the parts hang below it.
    engine::Node* hand = uikit::Group(parent, std::move(name), Placement::Center(at, Vec2(0.f)));
    if (!hand) return nullptr;
    // The outline first, every part a little larger, then the glove over it; the cuff closes the wrist.
    for (const Part& part : kGloveParts)
        Rounded(hand, std::string(part.name) + "Line", part.centre, part.size + Vec2(2.f * kLine), part.turn,
                kGloveLine);
    // All outlines must come before any glove part. Drawn part by part, each outline would cut
    // across its neighbour; this way only the outer contour stays visible.
    Rounded(hand, "CuffLine", {26.f, -214.f}, Vec2(112.f, 40.f) + Vec2(2.f * kLine), 0.f, kGloveLine);
    for (const Part& part : kGloveParts) Rounded(hand, part.name, part.centre, part.size, part.turn, kGlove);
    // Drawn last because it overlaps the palm: the palm reaches down to -205 and the cuff's top is
    // at -194.
    Rounded(hand, "Cuff", {26.f, -214.f}, {112.f, 40.f}, 0.f, kCuff);
    return hand;
}

// Two bars sit 14 either side of the middle and turn opposite ways, so that they meet on the side
// `dir` names. For dir = 1 and not vertical, the upper bar turns by -45 and the lower by +45,
// which gives ">"; dir = -1 swaps the signs and gives "<". A turned bar reaches about 18 from its
// centre, more than the 14 offset, so the two overlap at the point.
void HudPictures::Chevron(engine::Node* parent, const char* name, Vec2 at, float dir, bool vertical) {
    engine::Node* g = uikit::Group(parent, name, Placement::Center(at, Vec2(60.f)));
    for (float side : {1.f, -1.f}) {
        const Vec2 offset = vertical ? Vec2(side * 14.f, 0.f) : Vec2(0.f, side * 14.f);
        Picture* bar = uikit::Decor(g, side > 0.f ? "A" : "B", Placement::Center(offset, {52.f, 16.f}), kHint, 8.f);
        engine::ui::RectOf(bar->node()).SetRotation(-dir * side * 45.f);
    }
}

engine::Node* HudPictures::Halo(engine::Node* parent, std::string name, Vec2 at, float size) {
    Picture* ring = uikit::Decor(parent, std::move(name), Placement::Center(at, Vec2(size)), kHalo, 0.5f * size);
    if (!ring) return nullptr;
    // The core's radius is half its side (0.225 against 0.45), which keeps it a circle; change
    // both shares together. A halo of 110 has a core of 49.5.
    uikit::Decor(&ring->node(), "Core", Placement::Center(Vec2(0.f), Vec2(0.45f * size)), kHint, 0.225f * size);
    return &ring->node();
}

engine::Node* HudPictures::PraiseBadge(engine::Node* parent, std::string name, std::string_view word, Vec4 face,
                                       Vec4 edge) {
    // The badge's own node is the darker edge, and the face is laid over it, leaving 14 of its 170
    // height showing at the bottom.
    Picture* ribbon =
        uikit::Decor(parent, std::move(name), Placement::Center(Vec2(0.f), kRibbon), edge, 0.5f * kRibbon.y);
    if (!ribbon) return nullptr;
    engine::Node* badge = &ribbon->node();
    // Set on the badge's node, so the face, word and sparkles tilt with it.
    engine::ui::RectOf(*badge).SetRotation(kTilt);
    uikit::Decor(badge, "Face", Placement::Fill(0.f, kRibbonEdge, 0.f, 0.f), face, 0.5f * kRibbon.y);
    uikit::Decor(badge, "Shine", Placement::At({0.5f, 1.f}, {0.f, -18.f}, {kRibbon.x - 90.f, 22.f}),
                 engine::ui::Rgb(0xFFFFFF, 0.35f), 11.f);
    uikit::LabelStyle style = uikit::LabelStyle::OverScene(kPraiseSize);
    // The same bottom inset as the face, so the word is centred on the face and not on the whole
    // ribbon.
    uikit::Text(badge, "Word", word, Placement::Fill(24.f, kRibbonEdge, 24.f, 0.f), style);
    // Sparkles: small turned squares off two corners.
    const Vec2 sparkles[] = {{-kRibbon.x * 0.5f + 10.f, kRibbon.y * 0.5f + 6.f},
                             {kRibbon.x * 0.5f - 4.f, -kRibbon.y * 0.5f + 4.f},
                             {kRibbon.x * 0.5f + 30.f, kRibbon.y * 0.5f - 20.f}};
    // Paired by index with the positions above; the loop's count must match both arrays. The
    // ribbon ends at x = 350, so the last sparkle, at 380, floats beside it.
    const float sizes[] = {40.f, 30.f, 22.f};
    for (int i = 0; i < 3; ++i) {
        Picture* s = uikit::Decor(badge, "Sparkle" + std::to_string(i), Placement::Center(sparkles[i], Vec2(sizes[i])),
                                  kSparkle, 4.f);
        engine::ui::RectOf(s->node()).SetRotation(45.f);
    }
    return badge;
}
