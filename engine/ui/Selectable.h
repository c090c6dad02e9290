#pragma once
// Base of the controls a finger presses (button, toggle, drop-down): the interactable
// switch and the press feedback. While a pointer that pressed the control, and could
// still click it, is over it, the control is drawn at pressedScale (0.95) and its
// target graphic takes pressedTint; while it cannot be used it takes disabledTint.
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Selectable : public UiBehaviour {
public:
    Selectable();

    bool interactable = true;
    /// The graphic the tints go to (usually the control's background image).
    Ref<Graphic> targetGraphic;
    float pressedScale = 0.95f;
    Vec4 pressedTint{1.f};
    Vec4 disabledTint{0.8f, 0.8f, 0.8f, 1.f};

    /// Own switch and every CanvasGroup above allow interaction.
    bool IsInteractable() const;
    /// Drawn pressed right now.
    bool pressed() const { return pressed_; }

    void OnPressedLook(bool pressed) override;
    /// Brings the scale and tints in line; the layout calls it with whether the groups above allow use.
    void ApplyLook(bool groupsAllow);

protected:
    void UiDisable() override;

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
