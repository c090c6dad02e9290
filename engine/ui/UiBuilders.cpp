/*
 * Assembles screen elements from nodes and components. Apart from MakeCanvas, which starts a new
 * root, a builder creates a node under the given parent, places its rectangle, adds the image,
 * label or control and connects their references before returning. The larger controls nest calls
 * of the simpler builders, which end in MakeNode. A null parent is caught before anything is
 * created, so the result is a log entry and nullptr, not a half-built element.
 */
#include "engine/ui/UiBuilders.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// Builders call this before they dereference MakeNode's result, which is nullptr without a parent.
// `what` completes the function name: "Button" is reported as ui::MakeButton. MakePanel and
// MakeMask have no check of their own, so they are reported as MakeImage.
bool HaveParent(Node* parent, std::string_view what) {
    if (parent) return true;
    LogError("ui::Make", what, ": no parent given");
    return false;
}

// The text is copied, so the caller's string_view need not outlive the call.
Label* AddLabel(Node& n, std::string_view text, const LabelStyle& style) {
    auto* label = n.AddComponent<Label>();
    label->text = std::string(text);
    style.ApplyTo(*label);
    return label;
}

Image* AddImage(Node& n, Vec4 color, float radius) {
    auto* image = n.AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

}  // namespace

// With the anchors on the parent's corners, size is the difference from the parent's size and
// position is the shift of the centre. Fill(28, 0, 100, 0) gives size.x = -128 and position.x = 28
// - 64 = -36: in a parent 320 wide, the element is 192 wide and runs from 28 to 220, which is 100
// short of the right edge.
Placement Placement::Fill(float left, float bottom, float right, float top) {
    Placement p{Vec2(0.f), Vec2(1.f), Vec2(0.5f), Vec2(0.f), Vec2(0.f)};
    p.size = Vec2(-(left + right), -(bottom + top));
    p.position = Vec2(left - 0.5f * (left + right), bottom - 0.5f * (bottom + top));
    return p;
}

void Placement::ApplyTo(RectTransform& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    rt.SyncChain();  // node positions are right from the start, not only after the next layout
}

Node* MakeCanvas(World& world, std::string name, int sortingOrder) {
    Node* root = world.CreateNode(std::move(name));
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
}

// The child joins the parent's own world and is placed at once, so callers can add components to a
// node whose rectangle is already set.
Node* MakeNode(Node* parent, std::string name, const Placement& at) {
    if (!HaveParent(parent, "Node")) return nullptr;
    Node* n = parent->world().CreateNode(std::move(name), parent);
    at.ApplyTo(RectOf(*n));
    return n;
}

Image* MakeImage(Node* parent, std::string name, const Placement& at, Vec4 color, float cornerRadius) {
    if (!HaveParent(parent, "Image")) return nullptr;
    return AddImage(*MakeNode(parent, std::move(name), at), color, cornerRadius);
}

Image* MakePanel(Node* parent, std::string name, const Placement& at) {
    return MakeImage(parent, std::move(name), at, Colors().panel, kPanelRadius);
}

// Without insets, Fill() has zero size and position, so the layer keeps matching the parent when
// that is resized.
Image* MakeMask(Node* parent, std::string name) {
    return MakeImage(parent, std::move(name), Placement::Fill(), Colors().dimMask);
}

Label* MakeLabel(Node* parent, std::string name, std::string_view text, const Placement& at, const LabelStyle& style) {
    if (!HaveParent(parent, "Label")) return nullptr;
    return AddLabel(*MakeNode(parent, std::move(name), at), text, style);
}

Button* MakeButton(Node* parent, std::string_view caption, const Placement& at, const ButtonStyle& style) {
    if (!HaveParent(parent, "Button")) return nullptr;
    Placement hit = at;
    // Only a fixed height is raised. Between separate vertical anchors size.y is a difference from
    // the parent's height, often negative, and a minimum would make the button taller than its
    // parent. The edge and face fill this node, so the drawn button grows too.
    if (hit.anchorMin.y == hit.anchorMax.y) hit.size.y = std::max(hit.size.y, kMinHitHeight);
    Node* n = MakeNode(parent, std::string(caption), hit);
    AddImage(*n, style.edge, style.cornerRadius);  // the edge: the whole rectangle, and the hit area
    // The face stops edgeHeight above the bottom, which leaves the strip of edge colour visible
    // there. It ignores the pointer so that presses land on the button's own node.
    Image* face =
        MakeImage(n, "Face", Placement::Fill(0.f, style.edgeHeight, 0.f, 0.f), style.face, style.cornerRadius);
    face->raycastTarget = false;
    // Same bottom inset as the face, so the caption centres on the face and not on the whole
    // button.
    Node* text = MakeNode(n, "Label", Placement::Fill(16.f, style.edgeHeight, 16.f, 0.f));
    AddLabel(*text, caption, LabelStyle{style.fontSize, style.text, style.textOutline});
    auto* button = n->AddComponent<Button>();
    // The tints go to the face; the edge keeps its colour.
    button->targetGraphic = face;
    return button;
}

Toggle* MakeToggle(Node* parent, std::string name, const Placement& at, bool isOn) {
    if (!HaveParent(parent, "Toggle")) return nullptr;
    Placement hit = at;
    if (hit.anchorMin.y == hit.anchorMax.y) hit.size.y = std::max(hit.size.y, kMinHitHeight);
    Node* n = MakeNode(parent, std::move(name), hit);
    AddImage(*n, Vec4(0.f), 0.f);  // invisible hit area around the switch
    // The largest 2:1 track that fits the requested size: 300 x 100 gives 200 x 100, and 100 x 100
    // gives 100 x 50. It is taken from `at`, not `hit`, so raising the hit height leaves the drawn
    // switch unchanged. This needs a real pixel size in `at`, not stretch insets.
    const Vec2 track(std::min(at.size.x, 2.f * at.size.y), std::min(at.size.y, at.size.x * 0.5f));
    const float radius = track.y * 0.5f;
    // 12 less than the track's height leaves 6 px above and below, matching the 6 px side offset
    // of both knobs.
    const float knob = track.y - 12.f;
    Image* back = MakeImage(n, "Background", Placement::Center(Vec2(0.f), track), Colors().track, radius);
    back->raycastTarget = false;
    MakeImage(&back->node(), "Knob", Placement::At(Vec2(0.f, 0.5f), Vec2(6.f, 0.f), Vec2(knob)), Colors().knob,
              knob * 0.5f)
        ->raycastTarget = false;
    // A complete second switch of the same size, with its knob at the right. Shown, it covers the
    // off state; hidden together with its child knob, it reveals the one behind.
    Image* on = MakeImage(n, "Checkmark", Placement::Center(Vec2(0.f), track), Colors().accent, radius);
    on->raycastTarget = false;
    MakeImage(&on->node(), "Knob", Placement::At(Vec2(1.f, 0.5f), Vec2(-6.f, 0.f), Vec2(knob)), Colors().knob,
              knob * 0.5f)
        ->raycastTarget = false;
    auto* toggle = n->AddComponent<Toggle>();
    toggle->graphic = on;
    toggle->targetGraphic = back;
    // Set after `graphic`, so the value has its picture to show or hide.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Image* MakeBar(Node* parent, std::string name, const Placement& at, float progress, Vec4 fillColor) {
    if (!HaveParent(parent, "Bar")) return nullptr;
    const float radius = std::min(at.size.y, at.size.x) * 0.5f;
    Image* back = MakeImage(parent, std::move(name), at, Colors().track, radius);
    // The fill spans the whole track and is cut by its fill amount, so progress changes need no
    // resizing. The track is the parent node of the returned image.
    Image* fill = MakeImage(&back->node(), "Fill", Placement::Fill(), fillColor, radius);
    fill->raycastTarget = false;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(progress);
    return fill;
}

Image* MakeRadial(Node* parent, std::string name, const Placement& at, float amount, Vec4 color) {
    if (!HaveParent(parent, "Radial")) return nullptr;
    // Half the shorter side as radius turns a square placement into a disc.
    Image* image = MakeImage(parent, std::move(name), at, color, std::min(at.size.x, at.size.y) * 0.5f);
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = 2;  // from the top
    image->fillClockwise = true;
    image->SetFillAmount(amount);
    return image;
}

Dropdown* MakeDropdown(Node* parent, std::string name, const Placement& at, const std::vector<std::string>& options,
                       int value) {
    if (!HaveParent(parent, "Dropdown")) return nullptr;
    Placement hit = at;
    if (hit.anchorMin.y == hit.anchorMax.y) hit.size.y = std::max(hit.size.y, kMinHitHeight);
    Image* back = MakeImage(parent, std::move(name), hit, Colors().knob, 24.f);
    Node* n = &back->node();
    // The caption runs up to the arrow (which stands 32 to 96 px from the right edge).
    Label* caption = MakeLabel(n, "Label", "", Placement::Fill(28.f, 0.f, 100.f, 0.f), LabelStyle::OnPanel());
    caption->align = TextAlign::Left;
    MakeLabel(n, "Arrow", "\u25BC", Placement::At(Vec2(1.f, 0.5f), Vec2(-32.f, 0.f), Vec2(64.f)),
              LabelStyle::OnPanel(40.f));
    auto* dropdown = n->AddComponent<Dropdown>();
    dropdown->targetGraphic = back;
    dropdown->captionText = caption;
    dropdown->options = options;
    // Options and caption label are in place before the value is set; the refresh then replaces
    // the caption's empty text.
    dropdown->SetValueWithoutNotify(value);
    dropdown->RefreshShownValue();
    return dropdown;
}

ScrollRect* MakeScrollView(Node* parent, std::string name, const Placement& at, float contentWidth) {
    if (!HaveParent(parent, "ScrollView")) return nullptr;
    Image* back = MakeImage(parent, std::move(name), at, Vec4(0.f));  // catches drags between items
    Node* viewport = MakeNode(&back->node(), "Viewport", Placement::Fill());
    viewport->AddComponent<RectMask>();
    // Anchored along the viewport's left edge with the pivot there too: size.y = 0 means exactly
    // the viewport's height, and position 0 puts the left edges together, which is normalised
    // position 0.
    Node* content = MakeNode(viewport, "Content",
                             Placement{Vec2(0.f), Vec2(0.f, 1.f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(contentWidth, 0.f)});
    auto* scroll = back->node().AddComponent<ScrollRect>();
    scroll->viewport = &RectOf(*viewport);
    scroll->content = &RectOf(*content);
    return scroll;
}

HorizontalLayout* MakeRow(Node* parent, std::string name, const Placement& at, float spacing) {
    if (!HaveParent(parent, "Row")) return nullptr;
    auto* row = MakeNode(parent, std::move(name), at)->AddComponent<HorizontalLayout>();
    row->spacing = spacing;
    return row;
}

}  // namespace engine::ui
