/*
 * Helpers that build interface elements under a parent node, each placed, named and set up in one
 * call. The pictures stack up: Coin is made of Decor, and Decor is a Blocker that lets taps
 * through. When an element cannot be made, its helper returns null, so callers check before using
 * the result.
 */
#include "game/content/UiKit.h"

#include "engine/ui/Button.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/UiPalette.h"

namespace uikit {

engine::Node* Group(engine::Node* parent, std::string name, const Placement& at, bool active) {
    engine::Node* n = engine::ui::MakeNode(parent, std::move(name), at);
    if (n) n->SetActive(active);
    return n;
}

Label* Text(engine::Node* parent, std::string name, std::string_view text, const Placement& at, const LabelStyle& style,
            bool active) {
    auto* label = Add<Label>(parent, std::move(name), at, active);
    if (!label) return nullptr;
    label->text = std::string(text);
    style.ApplyTo(*label);
    return label;
}

Picture* Blocker(engine::Node* parent, std::string name, const Placement& at, engine::Vec4 color, float radius,
                 bool active) {
    auto* picture = Add<Picture>(parent, std::move(name), at, active);
    if (!picture) return nullptr;
    picture->color = color;
    picture->cornerRadius = radius;
    return picture;
}

Picture* Decor(engine::Node* parent, std::string name, const Placement& at, engine::Vec4 color, float radius,
               bool active) {
    Picture* picture = Blocker(parent, std::move(name), at, color, radius, active);
    // This is the sole difference from Blocker, which leaves the picture's raycastTarget as it was
    // created.
    if (picture) picture->raycastTarget = false;
    return picture;
}

engine::Node* NamedButton(engine::Node* parent, std::string name, std::string_view caption, const Placement& at,
                          const engine::ui::ButtonStyle& style, bool active) {
    engine::ui::Button* button = engine::ui::MakeButton(parent, caption, at, style);
    if (!button) return nullptr;
    engine::Node* n = &button->node();
    // MakeButton takes a caption but no node name, so the name is set afterwards; code that finds
    // the button by name relies on it.
    n->name = std::move(name);
    n->SetActive(active);
    return n;
}

engine::Node* Coin(engine::Node* parent, std::string name, const Placement& at) {
    // Every measure follows from the height, so `at` should be square for a round coin. With a
    // height of 100 the edge has radius 50, the face is 78 across with radius 39, and the mark is
    // 36 high and about 12 wide.
    Picture* edge = Decor(parent, std::move(name), at, palette::kCoinsEdge, 0.5f * at.size.y);
    if (!edge) return nullptr;
    const float face = at.size.y * 0.78f;
    Decor(&edge->node(), "Face", Placement::Center({0.f, 0.04f * at.size.y}, engine::Vec2(face)), palette::kCoins,
          0.5f * face);
    const float mark = at.size.y * 0.36f;
    // Added after the face so that it is drawn over it, with the same offset to stay centred on
    // it; its radius is half its width, which rounds its ends.
    Decor(&edge->node(), "Mark", Placement::Center({0.f, 0.04f * at.size.y}, {0.34f * mark, mark}), palette::kCoinsEdge,
          0.17f * mark);
    return &edge->node();
}

}  // namespace uikit
