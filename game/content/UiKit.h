#pragma once
// Helpers for the game's screens: elements made in one line with the game's own Label and Picture (the
// toolkit's builders make the toolkit's types), placed with the toolkit's Placement.
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiStyle.h"

class Label;
class Picture;

namespace uikit {

using engine::ui::LabelStyle;
using engine::ui::Placement;

/// A new element named `name` under `parent`, with a component T; inactive unless `active`.
template <class T>
T* Add(engine::Node* parent, std::string name, const Placement& at, bool active = true) {
    engine::Node* n = engine::ui::MakeNode(parent, std::move(name), at);
    if (!n) return nullptr;
    T* component = n->AddComponent<T>();
    n->SetActive(active);
    return component;
}

/// An element with a rectangle only (a group of other elements).
engine::Node* Group(engine::Node* parent, std::string name, const Placement& at, bool active = true);
/// A text element in a style.
Label* Text(engine::Node* parent, std::string name, std::string_view text, const Placement& at, const LabelStyle& style,
            bool active = true);
/// A coloured (rounded) rectangle that lets the pointer through: decoration over the 3D view.
Picture* Decor(engine::Node* parent, std::string name, const Placement& at, engine::Vec4 color, float radius = 0.f,
               bool active = true);
/// A rectangle that catches the pointer: panels, masks and backgrounds stop taps reaching what is behind.
Picture* Blocker(engine::Node* parent, std::string name, const Placement& at, engine::Vec4 color, float radius = 0.f,
                 bool active = true);
/// A toolkit button whose node is named `name` (the builders name it after its caption).
engine::Node* NamedButton(engine::Node* parent, std::string name, std::string_view caption, const Placement& at,
                          const engine::ui::ButtonStyle& style, bool active = true);
/// A round coin: the darker edge and the face.
engine::Node* Coin(engine::Node* parent, std::string name, const Placement& at);

}  // namespace uikit
