#pragma once
// The drop-down list of the two languages: option 0 is Chinese ("cn"), option 1 English ("en"). When first
// shown it selects the stored language before it listens, so showing it never changes the language; an
// unknown stored code selects English.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Dropdown;
}

class DropdownControl : public engine::Component {
public:
    engine::Ref<engine::ui::Dropdown> dropdownItem;  ///< the drop-down on the same node

    /// Selects the option of the stored language.
    void SetDropdownValue();
    /// The two options' texts in the current language.
    void SetOptions();
    /// A new option chosen: its language.
    void OnValueChange(int v);
    void SetLanguage(const std::string& langCode);

    /// The option standing for a language code (1, English, for an unknown one).
    static int OptionOf(const std::string& code);

    void Start() override;
};
