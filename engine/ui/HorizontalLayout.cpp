/*
 * Places a row in two passes over the children: the first adds up widths and gaps to find where
 * the row starts, the second walks the same children and sets their anchors and positions.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/scene/Node.h"

namespace engine::ui {

void HorizontalLayout::Arrange(float width) {
    float total = 0.f;
    int count = 0;
    for (auto& child : node().children()) {
        auto* rt = child->activeSelf() && !child->destroyed() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        total += rt->sizeDelta.x * child->localScale.x;
        ++count;
    }
    if (count == 0) return;
    total += spacing * static_cast<float>(count - 1);
    float x = paddingLeft;
    // With width 400, no padding, spacing 20 and two children 100 wide, total is 220 and x starts
    // at 90; middle pivots then land at 140 and 260.
    if (align == RowAlign::Center) x = paddingLeft + (width - paddingLeft - paddingRight - total) * 0.5f;
    if (align == RowAlign::Right) x = width - paddingRight - total;
    for (auto& child : node().children()) {
        auto* rt = child->activeSelf() && !child->destroyed() ? child->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        const float w = rt->sizeDelta.x * child->localScale.x;
        rt->anchorMin = rt->anchorMax = Vec2(0.f, 0.5f);
        rt->anchoredPosition = Vec2(x + rt->pivot.x * w, 0.f);
        x += w + spacing;
    }
}

}  // namespace engine::ui
