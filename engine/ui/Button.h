#pragma once
// A control that calls its listeners when clicked: pressed on it and released over it
// by the same pointer, however it moved between, unless a scroll view above took the
// pointer's drag.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// Clicks as a finger would (only when interactable and active): for keys, bots and tests.
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine::ui
