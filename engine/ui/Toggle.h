#pragma once
// An on/off control. Clicking flips it; the graphic (a checkmark or a switch knob) is
// shown only while it is on. Listeners hear each change, not a set to the same value.
// In a ToggleGroup, turning one on turns the others off.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    /// Shown while on, hidden while off: its node with its children, or only the graphic
    /// when it sits on the toggle's own node.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    /// Sets the value; listeners hear it when it changed.
    void SetIsOn(bool on);
    /// Sets the value without telling the listeners (for bringing a control in line with stored settings).
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;  // empty once the group is destroyed, woken or not
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    /// Its live toggles, in the order they joined.
    std::vector<Toggle*> toggles() const;
    bool AnyTogglesOn() const;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    void TurnOthersOff(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;  // a toggle that never woke has no OnDestroy to leave by
};

}  // namespace engine::ui
