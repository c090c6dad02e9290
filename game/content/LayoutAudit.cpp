#include "game/content/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::Vec2;
using engine::ui::UiRect;

constexpr float kSlack = 3.f;    // canvas pixels a text or control may pass an edge without being seen to
constexpr float kOverlap = 6.f;  // how far two things must run into each other, both ways, to count

struct Item {
    const engine::Node* node;
    UiRect box;        // the text's own extent, or the control's rectangle
    std::string text;  // empty for a control
};

struct Walk {
    engine::TextRenderer& text;
    UiRect screen;
    std::vector<Item> items;  // of the current layer: what is drawn since the last screen-wide backdrop
    std::vector<std::string>& problems;
    std::string screenName;
};

void CheckLayer(Walk& w);

UiRect Intersect(const UiRect& a, const UiRect& b) { return {glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

bool Empty(const UiRect& r, float by = 0.f) { return r.max.x - r.min.x <= by || r.max.y - r.min.y <= by; }

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool IsAncestor(const engine::Node* a, const engine::Node* of) {
    for (const engine::Node* n = of->parent(); n; n = n->parent())
        if (n == a) return true;
    return false;
}

std::string Describe(const Walk& w, const Item& item) {
    std::ostringstream out;
    out << w.screenName << ": " << item.node->Path();
    if (!item.text.empty()) out << " \"" << item.text << "\"";
    return out.str();
}

// Where a label's text stands, canvas pixels: its measured lines placed in its box by its alignment. The
// vertical extent is the glyphs' (about 70% of the line height), not the line's spacing.
UiRect TextBox(Walk& w, const engine::ui::Label& label, const UiRect& rect, float scale, float& width) {
    const float size = label.fontSize * scale;
    float lineHeight = 0.f;
    width = 0.f;
    int lines = 1;
    if (label.wrap) {
        engine::TextStyle style;
        style.size = size;
        style.wrapWidth = std::max(1.f, rect.size().x);
        const auto broken = w.text.Lines(label.text, style);
        lines = std::max<int>(1, static_cast<int>(broken.size()));
        for (std::string_view line : broken) width = std::max(width, w.text.Measure(line, size).x);
        lineHeight = w.text.Measure("Hg", size).y;
    } else {
        const Vec2 m = w.text.Measure(label.text, size);
        width = m.x;
        lineHeight = m.y;
    }
    const float height = lineHeight * (static_cast<float>(lines) - 0.3f);
    float x0 = rect.center().x - 0.5f * width;
    if (label.align == engine::TextAlign::Left) x0 = rect.min.x;
    if (label.align == engine::TextAlign::Right) x0 = rect.max.x - width;
    float y0 = rect.center().y - 0.5f * height;
    if (label.valign == engine::TextVAlign::Top) y0 = rect.max.y - height;
    if (label.valign == engine::TextVAlign::Bottom) y0 = rect.min.y;
    return {{x0, y0}, {x0 + width, y0 + height}};
}

// `past`: an ancestor is already reported past the edge (its parts are not reported again).
void Visit(Walk& w, const engine::Node& n, UiRect clip, bool past) {
    if (!n.activeSelf()) return;
    if (auto* group = n.GetComponent<engine::ui::CanvasGroup>(); group && group->alpha <= 0.01f) return;
    engine::ui::RectTransform* rt = engine::ui::FindRect(n);
    if (!rt) return;
    const UiRect rect = rt->worldRect();
    const float scale = rt->size().x > 0.f ? rect.size().x / rt->size().x : 1.f;
    auto* label = n.GetComponent<engine::ui::Label>();
    const auto* graphic = n.GetComponent<engine::ui::Graphic>();
    const bool shown = graphic && graphic->color.w * graphic->tint.w > 0.05f && !Empty(Intersect(rect, clip));
    if (shown && !label) {
        const Vec2 size = rect.size(), whole = w.screen.size();
        if (size.x >= 0.9f * whole.x && size.y >= 0.9f * whole.y && graphic->color.w > 0.3f) {
            CheckLayer(w);  // a dimming mask or a backdrop: what was drawn before lies under it
            w.items.clear();
        } else if (!past && size.x < whole.x && size.y < whole.y && !Inside(rect, w.screen)) {
            past = true;
            w.problems.push_back(w.screenName + ": " + n.Path() + ": a picture past the screen's edge");
        }
    }
    if (label && !label->text.empty() && label->color.w * label->tint.w > 0.05f && scale > 0.05f) {
        float width = 0.f;
        const UiRect box = TextBox(w, *label, rect, scale, width);
        if (!Empty(Intersect(box, clip))) {
            Item item{&n, box, label->text};
            if (!label->wrap && width > rect.size().x + kSlack)
                w.problems.push_back(Describe(w, item) + ": " + std::to_string(static_cast<int>(width)) +
                                     " px wide in a box of " + std::to_string(static_cast<int>(rect.size().x)));
            w.items.push_back(item);
        }
    }
    // A control is what shows of it (its target graphic); a screen-wide tap area is a backdrop, not a control.
    auto* control = n.GetComponent<engine::ui::Selectable>();
    if (control && control->interactable) {
        const engine::ui::Graphic* face = control->targetGraphic.get();
        const UiRect box = face ? engine::ui::RectOf(face->node()).worldRect() : rect;
        const Vec2 size = box.size(), whole = w.screen.size();
        if (size.x * size.y < 0.4f * whole.x * whole.y && !Empty(Intersect(box, clip)))
            w.items.push_back({&n, box, ""});
    }
    if (n.GetComponent<engine::ui::RectMask>()) clip = Intersect(clip, rect);
    for (const auto& child : n.children()) Visit(w, *child, clip, past);
}

void CheckLayer(Walk& w) {
    for (const Item& item : w.items)
        if (!Inside(item.box, w.screen)) w.problems.push_back(Describe(w, item) + ": past the screen's edge");
    for (size_t i = 0; i < w.items.size(); ++i)
        for (size_t j = i + 1; j < w.items.size(); ++j) {
            const Item& a = w.items[i];
            const Item& b = w.items[j];
            if (a.text.empty() && b.text.empty()) continue;  // controls side by side are the layout's own
            if (a.node == b.node || IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node))
                continue;                                       // a caption on its button
            if (!a.text.empty() && a.text == b.text) continue;  // a title and its drop shadow
            if (Empty(Intersect(a.box, b.box), kOverlap)) continue;
            w.problems.push_back(Describe(w, a) + " runs into " + b.node->Path() +
                                 (b.text.empty() ? "" : " \"" + b.text + "\""));
        }
}

}  // namespace

std::vector<std::string> LayoutAudit::Check(engine::World& world, engine::TextRenderer& text) {
    std::vector<std::string> problems;
    for (engine::ui::Canvas* canvas : world.FindComponents<engine::ui::Canvas>()) {
        if (canvas->nested()) continue;
        const UiRect screen{Vec2(0.f), canvas->size()};
        for (const auto& child : canvas->node().children()) {
            Walk w{text, screen, {}, problems, child->name};
            Visit(w, *child, screen, false);
            CheckLayer(w);
        }
    }
    return problems;
}
