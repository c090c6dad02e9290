#pragma once
// The settings panel (sound, vibration, language).
#include "engine/scene/Component.h"

class SettingsUI : public engine::Component {
public:
    /// Opens the panel.
    void Show();
};
