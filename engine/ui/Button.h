#pragma once
// A control that calls its listeners when clicked: pressed and released inside it by
// the same pointer, which did not leave it or start a drag on the way.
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
