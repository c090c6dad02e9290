#pragma once
// A control that shows the chosen one of several texts and, when clicked, opens a
// list of them over everything else; picking an item sets the value and closes the
// list, and so does a tap anywhere outside it. The value changes and the listeners
// hear it at once, so a listener attached after a value was set hears nothing of it.
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    /// Shows the chosen option's text.
    Ref<Label> captionText;
    UiEvent<int> onValueChanged;

    // The open list's look.
    float itemHeight = 120.f;  ///< canvas pixels (a finger's hit area)
    float itemFontSize = 48.f;
    Vec4 listColor{1.f, 1.f, 1.f, 0.97f};
    Vec4 itemTextColor = Colors().ink;
    Vec4 chosenItemColor{0.247f, 0.663f, 0.961f, 0.25f};
    float listCornerRadius = 24.f;

    /// The chosen option, 0-based.
    int value() const { return value_; }
    /// Chooses an option (clamped to the options); listeners hear it when it changed.
    void SetValue(int value);
    /// Chooses an option without telling the listeners.
    void SetValueWithoutNotify(int value);
    /// Writes the chosen option's text into captionText.
    void RefreshShownValue();
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);

    /// Opens the list (on the top of the canvas this control is in).
    void Show();
    void Hide();
    bool expanded() const { return static_cast<bool>(list_); }
    /// The open list's node (its items are its children, in option order), or nullptr.
    Node* list() const { return list_.get(); }

    void OnPointerClick(const PointerEvent& e) override;
    void Start() override;
    void OnDestroy() override;

protected:
    void UiDisable() override;

private:
    void Set(int value, bool notify);
    void Pick(int index);
    Ref<Node> blocker_;  // empty once destroyed, by Hide or by anyone else
    Ref<Node> list_;
    int value_ = 0;
};

}  // namespace engine::ui
