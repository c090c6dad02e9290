/*
 * Keeps a toggle's value, its graphic and its group in step. Clicks and the two public setters
 * meet in Set, which may refuse the change, stores it, has the group turn the others off, and only
 * then tells the listeners. Toggle and group refer to each other, so whichever is destroyed first
 * removes itself from the other.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace engine::ui {

void Toggle::Start() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        // The graphic may have been assigned after the value, so it is brought in line even
        // without a change.
        ShowGraphic();
        return;
    }
    // A group that must keep one on refuses to turn off its last one.
    if (!on && group_ && !group_->allowSwitchOff && isOn_) {
        bool another = false;
        for (Toggle* t : group_->toggles()) another |= t != this && t->isOn_;
        if (!another) return;
    }
    isOn_ = on;
    // The others go off first, so this toggle's listeners already find it the only one on.
    if (on && group_) group_->TurnOthersOff(this, notify);
    ShowGraphic();
    if (notify) {
        if (world().trace().on()) world().trace().Record("ui_toggle", {{"node", node().name}, {"on", on}});
        onValueChanged.Invoke(on);
    }
}

void Toggle::ShowGraphic() {
    if (!graphic) return;
    // The graphic's node goes with it (a knob drawn on a checkmark), unless it is the toggle's own node.
    if (&graphic->node() == &node())
        graphic->SetEnabled(isOn_);
    else
        graphic->node().SetActive(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Remove(this);
    group_ = group;
    if (group_) {
        group_->Add(this);
        // A joining toggle that is on wins over the one chosen before. Toggles start on, so turn
        // one off before it joins to keep the group's choice.
        if (isOn_) group_->TurnOthersOff(this, true);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;  // the chosen tab stays chosen
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Remove(this);
    group_ = nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::Add(Toggle* t) {
    // Entries of destroyed toggles read as empty and are swept out here.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
    // Index loop: a listener may join toggles to the group.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (!t || t == on || !t->isOn_) continue;
        // Written directly because Set could refuse to turn off a toggle in a group without
        // allowSwitchOff.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
    for (const Ref<Toggle>& t : toggles_)
        if (t) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine::ui
