#pragma once
// Lines up the active children with a RectTransform in a row, left to right in
// sibling order, centred vertically (page dots, a row of buttons). Each child keeps
// its own size; the layout sets its anchors to the parent's left-middle and its x.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

enum class RowAlign { Left, Center, Right };

class HorizontalLayout : public UiComponent {
public:
    HorizontalLayout() : UiComponent(kRowKind) {}
    float spacing = 0.f;  ///< pixels between neighbours
    float paddingLeft = 0.f;
    float paddingRight = 0.f;
    RowAlign align = RowAlign::Center;

    /// Places the children inside a rectangle of width `width` (the layout calls it).
    void Arrange(float width);
};

}  // namespace engine::ui
