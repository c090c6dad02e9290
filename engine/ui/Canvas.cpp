/*
 * Sizes the root rectangle to the canvas and keeps the canvas registered with UiSystem while
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// The service is looked up each time rather than kept: it may go before the canvas does.
void Canvas::Awake() {
    ApplySize(size());
    RectOf(node()).SyncChain();
}

void Canvas::OnEnable() {
    if (auto* s = world().GetService<UiSystem>()) s->Register(this);
}

void Canvas::OnDisable() {
    if (auto* s = world().GetService<UiSystem>()) s->Unregister(this);
}

Vec2 Canvas::size() const {
    UiSystem* s = world().GetService<UiSystem>();
    return s ? s->canvasSize() : UiSystem::kReferenceSize;
}

// On a 1080 x 2400 canvas the margin is (0, 240), so the area runs from (0, 240) to (1080, 2160).
UiRect Canvas::referenceRect() const {
    Vec2 margin = (size() - UiSystem::kReferenceSize) * 0.5f;
    return UiRect{margin, margin + UiSystem::kReferenceSize};
}

// The pivot is the centre, so an offset of half the size puts the lower corner at the parent's
// anchor: width 1080 gives x 540, spanning 0 to 1080.
void Canvas::ApplySize(Vec2 canvasSize) {
    auto& rt = RectOf(node());
    rt.anchorMin = rt.anchorMax = Vec2(0.f);
    rt.pivot = Vec2(0.5f);
    rt.sizeDelta = canvasSize;
    rt.anchoredPosition = canvasSize * 0.5f;
}

bool Canvas::nested() const {
    for (Node* p = node().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace engine::ui
