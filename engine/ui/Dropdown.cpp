/*
 * Holds a chosen option index, shows its text in the caption and opens a list to pick from. A
 * click toggles between Show, which builds the list and a blocker behind it from ordinary nodes,
 * and Hide, which destroys both. Picking an item hides the list and goes through Set, the common
 * path for value changes, which clamps, refreshes the caption and then notifies.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // With three options a value of 7 becomes 2; with none it becomes 0.
    const int last = std::max(0, int(options.size()) - 1);
    value = std::clamp(value, 0, last);
    // Choosing the current value again refreshes the caption, as the option texts may have
    // changed, but notifies nobody.
    if (value == value_) {
        RefreshShownValue();
        return;
    }
    value_ = value;
    RefreshShownValue();
    if (!notify) return;
    if (world().trace().on()) world().trace().Record("ui_dropdown", {{"node", node().name}, {"value", value}});
    onValueChanged.Invoke(value);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->text = value_ >= 0 && value_ < int(options.size()) ? options[size_t(value_)] : std::string();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    // The current index may only now have a text: value 0 of an empty list showed nothing, and
    // shows the first option once there is one.
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (expanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (expanded() || options.empty()) return;
    // Climbs to the topmost ancestor with a RectTransform, so the list is not placed inside the
    // control's own parent.
    Node* top = &node();
    for (Node* n = node().parent(); n; n = n->parent())
        if (n->GetComponent<RectTransform>()) top = n;
    RectTransform& canvasRect = RectOf(*top);
    World& w = world();

    // A transparent layer over the whole canvas: a tap outside the list closes it.
    blocker_ = w.CreateNode("Blocker", top);
    RectOf(*blocker_).Stretch();
    auto* shade = blocker_->AddComponent<Image>();
    shade->color = Vec4(0.f);
    auto* close = blocker_->AddComponent<Button>();
    close->pressedScale = 1.f;
    close->onClick.AddListener([this] { Hide(); });

    // The list hangs below the control, or above it when there is no room below.
    const auto corners = rectTransform().GetWorldCorners();  // bl, tl, tr, br in canvas pixels
    const Vec2 origin = canvasRect.worldRect().min;
    const float width = std::max(corners[3].x - corners[0].x, 1.f);
    const float height = itemHeight * float(options.size());
    // With the control's lower edge 300 above the canvas bottom and items 80 high, three options
    // (240) fit below, while four (320) open above.
    const bool below = corners[0].y - origin.y >= height;
    list_ = w.CreateNode("Dropdown List", top);
    auto& rt = RectOf(*list_);
    rt.SetAnchor(Vec2(0.f));
    rt.pivot = Vec2(0.f, below ? 1.f : 0.f);
    rt.sizeDelta = Vec2(width, height);
    // The anchor is the canvas's lower left corner, hence the subtraction of origin. Below, the
    // list's top left meets the control's bottom left; above, its bottom left meets the control's
    // top left.
    rt.anchoredPosition = (below ? corners[0] : corners[1]) - origin;
    auto* back = list_->AddComponent<Image>();
    back->color = listColor;
    back->cornerRadius = listCornerRadius;

    for (size_t i = 0; i < options.size(); ++i) {
        Node* item = w.CreateNode("Item " + std::to_string(i) + ": " + options[i], list_.get());
        auto& irt = RectOf(*item);
        irt.anchorMin = Vec2(0.f, 1.f);
        irt.anchorMax = Vec2(1.f, 1.f);
        irt.pivot = Vec2(0.5f, 1.f);
        irt.sizeDelta = Vec2(0.f, itemHeight);
        // Items hang from the list's top edge: at height 80, item 2 sits at -160.
        irt.anchoredPosition = Vec2(0.f, -itemHeight * float(i));
        auto* bg = item->AddComponent<Image>();
        bg->color = int(i) == value_ ? chosenItemColor : Vec4(Vec3(chosenItemColor), 0.f);
        bg->cornerRadius = listCornerRadius;
        const int index = int(i);
        auto* button = item->AddComponent<Button>();
        button->pressedScale = 1.f;
        button->onClick.AddListener([this, index] { Pick(index); });
        Node* text = w.CreateNode("Label", item);
        RectOf(*text).Stretch(32.f, 0.f, 32.f, 0.f);
        auto* label = text->AddComponent<Label>();
        label->text = options[i];
        label->fontSize = itemFontSize;
        label->color = itemTextColor;
        label->outline = false;
        label->align = TextAlign::Left;
    }
}

// Hides first, so onValueChanged listeners find the dropdown closed.
void Dropdown::Pick(int index) {
    Hide();
    SetValue(index);
}

// May be called when nothing is open, as disabling and destruction both do; the cleared pointers
// make a repeat do nothing.
void Dropdown::Hide() {
    for (Node* part : {blocker_.get(), list_.get()})
        if (part) world().Destroy(part);
    blocker_ = nullptr;
    list_ = nullptr;
}

void Dropdown::UiDisable() {
    Selectable::UiDisable();
    Hide();
}

// The blocker and list can hang below an ancestor, so they would not go with this control by
// themselves.
void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine::ui
