/*
 * Turns the usable and pressed states into a scale on the rectangle and a tint on the target
 * graphic. OnPressedLook and the layout both go through ApplyLook, which writes both values
 * afresh.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

Selectable::Selectable() {
    AddKind(kSelectableKind);
    HandleEvents(kPointerDown | kPointerUp | kPointerClick);
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Node* n = &node(); n; n = n->parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Selectable::OnPressedLook(bool pressed) {
    pressed_ = pressed && IsInteractable();
    ApplyLook(IsInteractable());
}

void Selectable::UiDisable() {
    pressed_ = false;
    if (auto* rt = FindRect(node())) rt->feedbackScale = 1.f;
    if (targetGraphic) targetGraphic->tint = Vec4(1.f);
}

void Selectable::ApplyLook(bool groupsAllow) {
    const bool usable = groupsAllow && interactable && isActiveAndEnabled();
    // The press is dropped, not just hidden: a control that becomes usable again under a held
    // finger stays unpressed until the next OnPressedLook(true).
    if (!usable) pressed_ = false;
    rectTransform().feedbackScale = pressed_ ? pressedScale : 1.f;
    if (targetGraphic) targetGraphic->tint = !usable ? disabledTint : (pressed_ ? pressedTint : Vec4(1.f));
}

}  // namespace engine::ui
