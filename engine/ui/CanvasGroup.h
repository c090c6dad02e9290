#pragma once
// Opacity and interaction for a whole subtree. Alphas multiply down the tree; a
// subtree at alpha 0, or with blocksRaycasts off, lets the pointer through to what is
// behind it; interactable off makes every control below it ignore presses.
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class CanvasGroup : public UiComponent {
public:
    CanvasGroup() : UiComponent(kGroupKind) {}
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
