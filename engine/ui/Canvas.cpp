#include "engine/ui/Canvas.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::Awake() {
    RectOf(node());
    system_ = world().GetService<UiSystem>();
    ApplySize(system_ ? system_->canvasSize() : UiSystem::kReferenceSize);
    RectOf(node()).SyncChain();
}

void Canvas::OnEnable() {
    system_ = world().GetService<UiSystem>();
    if (system_) system_->Register(this);
}

void Canvas::OnDisable() {
    if (system_) system_->Unregister(this);
}

Vec2 Canvas::size() const {
    UiSystem* s = world().GetService<UiSystem>();
    return s ? s->canvasSize() : UiSystem::kReferenceSize;
}

UiRect Canvas::referenceRect() const {
    Vec2 margin = (size() - UiSystem::kReferenceSize) * 0.5f;
    return UiRect{margin, margin + UiSystem::kReferenceSize};
}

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
