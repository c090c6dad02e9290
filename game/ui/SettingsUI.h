#pragma once
// The settings panel (sound, vibration, language). So far: the panel's sound and vibration settings and
// their toggles; the switches and captions come with the panel's own work.
#include "engine/scene/Component.h"

class SettingsUI : public engine::Component {
public:
    bool audioOn = true;    ///< sound setting as shown
    bool hapticsOn = true;  ///< vibration setting as shown

    /// Opens the panel.
    void Show();
    /// Flips the sound setting and stores it; the music follows at once (off pauses it, on brings it back).
    void ToggleAudio();
    /// Flips the vibration setting and stores it.
    void ToggleHaptics();

    void Start() override;
};
