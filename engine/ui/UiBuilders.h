#pragma once
// Small functions that make the common pieces of a screen in one line each, in the
// interface's look (UiStyle.h):
//
//   Node* canvas = ui::MakeCanvas(world);
//   ui::MakeMask(canvas);
//   Image* panel = ui::MakePanel(canvas, "Panel", ui::Placement::Center({0, 0}, {900, 1100}));
//   Button* go = ui::MakeButton(&panel->node(), "CONTINUE", ui::Placement::Center({0, -400}, {600, 160}));
//   go->onClick.AddListener([this] { Continue(); });
//
// Every function logs and returns nullptr when given no parent.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiStyle.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace engine::ui {

class Button;
class Dropdown;
class HorizontalLayout;
class Image;
class Label;
class RectTransform;
class ScrollRect;
class Toggle;

/// Where a new element goes in its parent: anchors, pivot, position and size.
struct Placement {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    Vec2 position{0.f};  ///< anchoredPosition
    Vec2 size{100.f};    ///< sizeDelta

    /// Anchored at the parent's centre, `position` from it.
    static Placement Center(Vec2 position, Vec2 size) { return {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), position, size}; }
    /// Anchored at a point of the parent (0..1; also the pivot), e.g. {0.5, 1} for top-centre.
    static Placement At(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }
    /// Stretched over the parent, with insets in pixels.
    static Placement Fill(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    void ApplyTo(RectTransform& rt) const;
};

/// A root node named `name` with a Canvas.
Node* MakeCanvas(World& world, std::string name = "Canvas", int sortingOrder = 0);
/// An empty element (a RectTransform only).
Node* MakeNode(Node* parent, std::string name, const Placement& at);
/// A plain colour (or picture) rectangle.
Image* MakeImage(Node* parent, std::string name, const Placement& at, Vec4 color = Vec4(1.f), float cornerRadius = 0.f);
/// A white, slightly see-through rounded panel.
Image* MakePanel(Node* parent, std::string name, const Placement& at);
/// The dimming layer over the whole parent (black, 60%); it also stops taps reaching what is behind.
Image* MakeMask(Node* parent, std::string name = "Mask");
Label* MakeLabel(Node* parent, std::string name, std::string_view text, const Placement& at,
                 const LabelStyle& style = {});
/// A rounded button with a darker bottom edge and a caption; the node is named after the
/// caption and is at least kMinHitHeight high.
Button* MakeButton(Node* parent, std::string_view caption, const Placement& at,
                   const ButtonStyle& style = ButtonStyle{});
/// An on/off switch: a track, and a green track with the knob on the right shown while on.
Toggle* MakeToggle(Node* parent, std::string name, const Placement& at, bool isOn);
/// A progress bar; returns its fill image (fill amount = progress).
Image* MakeBar(Node* parent, std::string name, const Placement& at, float progress, Vec4 fillColor = Colors().accent);
/// A radial 360 fill from the top, clockwise (covers, timers).
Image* MakeRadial(Node* parent, std::string name, const Placement& at, float amount, Vec4 color);
Dropdown* MakeDropdown(Node* parent, std::string name, const Placement& at, const std::vector<std::string>& options,
                       int value = 0);
/// A horizontal scroll view: the node with the ScrollRect, its "Viewport" (clipping) and the
/// viewport's "Content" (anchored at the left, full height, `contentWidth` wide).
ScrollRect* MakeScrollView(Node* parent, std::string name, const Placement& at, float contentWidth);
/// A row that lines up its children (page dots).
HorizontalLayout* MakeRow(Node* parent, std::string name, const Placement& at, float spacing);

}  // namespace engine::ui
