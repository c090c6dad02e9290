#pragma once
// Clips the node's children to its rectangle, for drawing and for the pointer (a
// scroll view's viewport). Turned rectangles clip to their bounding box.
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class RectMask : public UiComponent {
public:
    RectMask() : UiComponent(kMaskKind) {}
};

}  // namespace engine::ui
