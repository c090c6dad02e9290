#pragma once
// Builds the settings panel of the play scene and the HUD's settings button, and wires the panel's own
// controls:
//
//   SettingsUI                        SettingsUI; hidden until ShowSettings
//     Dim, Card
//       Title                         "OPTIONS"
//       CloseButton                   Hide
//       SoundRow/Label, SoundRow/AudioSwitch          Switch.Toggle + SettingsUI.ToggleAudio
//       HapticsRow/Label, HapticsRow/HapticsSwitch    Switch.Toggle + SettingsUI.ToggleHaptics
//       LanguageRow/Label, LanguageRow/LanguageDropdown (DropdownControl), LanguageRow/LanguageButton
//                                                     (ToggleLanguage(true))
//     LanguagePanel                   the language buttons over the panel
//       Card/English, Card/Chinese    toggles with ToggleClick looks and LanguageSetting ("en", "cn")
//       Card/CloseButton              ToggleLanguage(false)
class GameManager;
namespace engine {
class Node;
}
namespace engine::ui {
struct Placement;
}

class SettingsBuilder {
public:
    SettingsBuilder() = delete;
    /// The panel under `canvas`, as gm->settingsUI.
    static void Build(engine::Node* canvas, GameManager* gm);
    /// The HUD's round settings button with its gear, named "SettingsBtn" (the scene bindings open the
    /// panel with it).
    static engine::Node* HudButton(engine::Node* hud, const engine::ui::Placement& at);

    // The pictures of the switches and the language buttons.
    static constexpr const char* kSwitchOn = "Settings/img_switch_on";
    static constexpr const char* kSwitchOff = "Settings/img_switch_off";
    static constexpr const char* kTabOn = "Settings/img_tab_on";
    static constexpr const char* kTabOff = "Settings/img_tab_off";
};
