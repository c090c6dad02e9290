/*
 * Draws the HUD's small pictures from plain rounded rectangles, with no image files: a gloved
 * hand, a chevron, a halo and a praise badge. Each function adds a node under the given parent and
 * hangs its pieces on it, so the caller can move, turn or hide the picture as one. Pieces are
 * layered by the order they are created in, later ones on top. Colours come from the look, while
 * the glove's shape is the table of parts here.
 */
#include "game/content/HudPictures.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/looks/Looks.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using uikit::Placement;

// The look: the pictures of assets/looks/hud.json; the glove's parts are its drawing.
const HudPicturesLook& Look() { return Looks::Get().hud.pictures; }

// One part of the glove: a rounded rectangle, relative to the fingertip.
struct Part {
    const char* name;
    Vec2 centre, size;
    float turn;  // degrees
};
// Y grows upwards, so the negative values run down from the fingertip: the finger, 112 high and
// centred at -56, spans 0 to -112.
const Part kGloveParts[] = {
    {"Finger", {0.f, -56.f}, {38.f, 112.f}, 0.f},  // the pointing finger; its tip at the origin
    {"Thumb", {-38.f, -138.f}, {34.f, 76.f}, 38.f},  {"Palm", {28.f, -150.f}, {116.f, 110.f}, 0.f},
    {"Knuckle1", {22.f, -96.f}, {32.f, 52.f}, 0.f},  {"Knuckle2", {50.f, -100.f}, {32.f, 48.f}, 0.f},
    {"Knuckle3", {76.f, -108.f}, {30.f, 42.f}, 0.f},
};

// Half of the shorter side as radius turns any size into a capsule: the finger, 38 by 112, gets a
// radius of 19.
void Rounded(engine::Node* parent, const std::string& name, Vec2 centre, Vec2 size, float turn, Vec4 color) {
    Picture* p = uikit::Decor(parent, name, Placement::Center(centre, size), color, 0.5f * std::min(size.x, size.y));
    if (p && turn != 0.f) engine::ui::RectOf(p->node()).SetRotation(turn);
}

}  // namespace

// `at` is where the fingertip points, not the middle of the hand. All outlines are laid down
// before any glove part, so the parts cover the lines between them and just the outer contour
// shows. Each outline is larger by twice the line width: with a line of 4, the 38 by 112 finger
// gets one of 46 by 120.
engine::Node* HudPictures::Hand(engine::Node* parent, std::string name, Vec2 at) {
    engine::Node* hand = uikit::Group(parent, std::move(name), Placement::Center(at, Vec2(0.f)));
    if (!hand) return nullptr;
    const HudPicturesLook& look = Look();
    // The outline first, every part a little larger, then the glove over it; the cuff closes the wrist.
    for (const Part& part : kGloveParts)
        Rounded(hand, std::string(part.name) + "Line", part.centre, part.size + Vec2(2.f * look.line), part.turn,
                look.gloveLine);
    Rounded(hand, "CuffLine", {26.f, -214.f}, Vec2(112.f, 40.f) + Vec2(2.f * look.line), 0.f, look.gloveLine);
    for (const Part& part : kGloveParts) Rounded(hand, part.name, part.centre, part.size, part.turn, look.glove);
    // Comes last to cover the palm's lower edge: the palm ends at -205 and the cuff starts at
    // -194, so they overlap by 11.
    Rounded(hand, "Cuff", {26.f, -214.f}, {112.f, 40.f}, 0.f, look.cuff);
    return hand;
}

// `dir` 1 points right, or up when `vertical`; -1 points the opposite way.
void HudPictures::Chevron(engine::Node* parent, const char* name, Vec2 at, float dir, bool vertical) {
    engine::Node* g = uikit::Group(parent, name, Placement::Center(at, Vec2(60.f)));
    for (float side : {1.f, -1.f}) {
        const Vec2 offset = vertical ? Vec2(side * 14.f, 0.f) : Vec2(0.f, side * 14.f);
        Picture* bar =
            uikit::Decor(g, side > 0.f ? "A" : "B", Placement::Center(offset, {52.f, 16.f}), Look().hint, 8.f);
        // The bars turn opposite ways and meet at the tip. Half of a 52 long bar reaches about 18
        // along each axis at 45 degrees, more than the offset of 14, so their ends overlap and
        // leave no gap.
        engine::ui::RectOf(bar->node()).SetRotation(-dir * side * 45.f);
    }
}

engine::Node* HudPictures::Halo(engine::Node* parent, std::string name, Vec2 at, float size) {
    Picture* ring = uikit::Decor(parent, std::move(name), Placement::Center(at, Vec2(size)), Look().halo, 0.5f * size);
    if (!ring) return nullptr;
    // The core's radius is half its own width, which keeps it a circle: a halo of 100 has a core
    // of 45 with radius 22.5. As a child of the ring it moves along with it.
    uikit::Decor(&ring->node(), "Core", Placement::Center(Vec2(0.f), Vec2(0.45f * size)), Look().hint, 0.225f * size);
    return &ring->node();
}

engine::Node* HudPictures::PraiseBadge(engine::Node* parent, std::string name, std::string_view word, Vec4 face,
                                       Vec4 edge) {
    const HudPicturesLook& look = Look();
    const Vec2 ribbonSize = look.ribbon;
    const float ribbonEdge = look.ribbonEdge;
    Picture* ribbon =
        uikit::Decor(parent, std::move(name), Placement::Center(Vec2(0.f), ribbonSize), edge, 0.5f * ribbonSize.y);
    if (!ribbon) return nullptr;
    engine::Node* badge = &ribbon->node();
    // The tilt is set on the ribbon, the parent of all the other pieces, so they lean together.
    engine::ui::RectOf(*badge).SetRotation(look.tilt);
    // The inset on one side leaves a strip of the edge colour showing there. The word below uses
    // the same inset, so it is centred on the face and not on the whole ribbon.
    uikit::Decor(badge, "Face", Placement::Fill(0.f, ribbonEdge, 0.f, 0.f), face, 0.5f * ribbonSize.y);
    uikit::Decor(badge, "Shine", Placement::At({0.5f, 1.f}, {0.f, -18.f}, {ribbonSize.x - 90.f, 22.f}), look.shine,
                 11.f);
    uikit::LabelStyle style = uikit::LabelStyle::OverScene(look.praiseSize);
    uikit::Text(badge, "Word", word, Placement::Fill(24.f, ribbonEdge, 24.f, 0.f), style);
    // Sparkles: small turned squares off two corners.
    const Vec2 sparkles[] = {{-ribbonSize.x * 0.5f + 10.f, ribbonSize.y * 0.5f + 6.f},
                             {ribbonSize.x * 0.5f - 4.f, -ribbonSize.y * 0.5f + 4.f},
                             {ribbonSize.x * 0.5f + 30.f, ribbonSize.y * 0.5f - 20.f}};
    const float sizes[] = {40.f, 30.f, 22.f};
    for (int i = 0; i < 3; ++i) {
        Picture* s = uikit::Decor(badge, "Sparkle" + std::to_string(i), Placement::Center(sparkles[i], Vec2(sizes[i])),
                                  look.sparkle, 4.f);
        engine::ui::RectOf(s->node()).SetRotation(45.f);
    }
    return badge;
}
