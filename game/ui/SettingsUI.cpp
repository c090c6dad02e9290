#include "game/ui/SettingsUI.h"

#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"

void SettingsUI::Start() {
    audioOn = Prefs::Get(StoredKeys::Audio) == 1;
    hapticsOn = Prefs::Get(StoredKeys::Haptic) == 1;
}

void SettingsUI::Show() { node().SetActive(true); }

void SettingsUI::ToggleAudio() {
    audioOn = !audioOn;
    Prefs::Set(StoredKeys::Audio, audioOn ? 1 : 0);
    // Effects read the setting before each sound; the music has to be told.
    if (AudioManager::instance) AudioManager::instance->PlayBgm();
}

void SettingsUI::ToggleHaptics() {
    hapticsOn = !hapticsOn;
    Prefs::Set(StoredKeys::Haptic, hapticsOn ? 1 : 0);
}
