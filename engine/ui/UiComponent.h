#pragma once
// Base of the interface's own components. The kind bits let the layout and the
// pointer walk tell the parts of a node apart with one cast per component.
#include "engine/scene/Component.h"

namespace engine::ui {

enum UiKind : unsigned {
    kRectKind = 1u,
    kCanvasKind = 2u,
    kGroupKind = 4u,
    kMaskKind = 8u,
    kRowKind = 16u,
    kGraphicKind = 32u,
    kBehaviourKind = 64u,
    kSelectableKind = 128u,
};

class UiComponent : public Component {
public:
    unsigned uiKind() const { return kind_; }

protected:
    explicit UiComponent(unsigned kind) : kind_(kind) {}
    void AddKind(unsigned kind) { kind_ |= kind; }

private:
    unsigned kind_;
};

}  // namespace engine::ui
