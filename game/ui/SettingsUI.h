#pragma once
// The settings panel, an overlay of the play scene: the sound and vibration switches and the language
// choice (a drop-down, and a small panel of language buttons opened over it). The switches only store the
// player's choice ("Audio", "Haptic": 1 on, 0 off); sound and vibration read it each time they play, and
// the music is told at once. Choosing a language stores it and reloads the play scene.
//
// The panel's first display reads the stored settings and brings the switches (which start on) into line;
// after that a click changes the switch and the stored value together. Trace: "setting" events
// {"setting":"Audio"|"Haptic","value":0|1} (and "Language", from the language controls).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Label;
class Switch;
namespace engine {
class Node;
}

class SettingsUI : public engine::Component {
public:
    // [SECTION] scene elements, in the order of the design
    engine::Ref<Switch> audioSwitch;
    engine::Ref<Switch> hapticsSwitch;
    engine::Ref<engine::Node> languagePanel;  ///< the language buttons, opened over the panel
    bool audioOn = true;                      ///< sound setting as shown
    bool hapticsOn = true;                    ///< vibration setting as shown
    engine::Ref<Label> options;               ///< "OPTIONS"
    engine::Ref<Label> sound;                 ///< "SOUND"
    engine::Ref<Label> haptics;               ///< "HAPTICS"
    engine::Ref<Label> language;              ///< "Language"

    /// Opens the panel (with the tap sound).
    void Show();
    /// Closes it (with the tap sound).
    void Hide();
    /// Flips the sound setting and stores it; the music follows at once (off pauses it, on brings it back).
    void ToggleAudio();
    /// Flips the vibration setting and stores it.
    void ToggleHaptics();
    /// Opens (true) or closes (false) the language buttons.
    void ToggleLanguage(bool enable);

    void Start() override;

private:
    void Record(const char* setting, bool on) const;
};
