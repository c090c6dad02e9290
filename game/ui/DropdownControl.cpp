/*
 * Keeps a two-entry list in step with the stored language code and hands a newly chosen entry to
 * LanguageSetting::Choose, which stores it and reloads the play scene.
 */
#include "game/ui/DropdownControl.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Dropdown.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"
#include "game/ui/LanguageSetting.h"

void DropdownControl::Start() {
    dropdownItem = node().GetComponent<engine::ui::Dropdown>();
    SetDropdownValue();
    if (dropdownItem) dropdownItem->onValueChanged.AddListener([this](int v) { OnValueChange(v); });
}

int DropdownControl::OptionOf(const std::string& code) { return code == "cn" ? 0 : 1; }

void DropdownControl::SetDropdownValue() {
    // With nothing stored the fallback "en" gives option 1.
    const int value = OptionOf(Prefs::GetOr(StoredKeys::Language, "en"));
    if (dropdownItem) {
        dropdownItem->SetValueWithoutNotify(value);
        dropdownItem->RefreshShownValue();
    }
    engine::LogInfo("language option ", value);
}

void DropdownControl::SetOptions() {
    if (!dropdownItem) return;
    dropdownItem->ClearOptions();
    dropdownItem->AddOptions({L::_("LANGUAGE1"), L::_("LANGUAGE2")});
    dropdownItem->RefreshShownValue();
}

void DropdownControl::OnValueChange(int v) {
    // The inverse of OptionOf, and tied to the order of the texts in SetOptions: change all three
    // together.
    const std::string code = v == 0 ? "cn" : "en";
    engine::LogInfo(code, " ", Prefs::Get(StoredKeys::Language));
    SetLanguage(code);
}

void DropdownControl::SetLanguage(const std::string& langCode) { LanguageSetting::Choose(world(), langCode); }
