/*
 * Keeps each setting in step across three places: the stored value, the flag here and the Switch.
 * Start reads the stored values and lines the switches up; ToggleAudio and ToggleHaptics flip the
 * flag, store it as 1 or 0 and record the change. They do not touch the Switch, whose own Toggle
 * has to run on the same click.
 */
#include "game/ui/SettingsUI.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Switch.h"

namespace {

void Tap() {
    if (AudioManager::instance) AudioManager::instance->Tap();
}

}  // namespace

void SettingsUI::Start() {
    const int a = Prefs::Get(StoredKeys::Audio);
    audioOn = a == 1;
    // The switch starts on, so one Toggle turns it off. This changes only the switch, not the
    // stored value; anything other than 1 counts as off.
    if (a != 1 && audioSwitch) audioSwitch->Toggle();
    const int h = Prefs::Get(StoredKeys::Haptic);
    hapticsOn = h == 1;
    if (h != 1 && hapticsSwitch) hapticsSwitch->Toggle();
    if (options) options->text = L::_("OPTIONS");
    if (sound) sound->text = L::_("SOUND");
    if (haptics) haptics->text = L::_("HAPTICS");
    if (language) language->text = L::_("Language");
}

void SettingsUI::Show() {
    node().SetActive(true);
    Tap();
}

void SettingsUI::Hide() {
    node().SetActive(false);
    Tap();
}

void SettingsUI::ToggleAudio() {
    audioOn = !audioOn;
    Prefs::Set(StoredKeys::Audio, audioOn ? 1 : 0);
    Record("Audio", audioOn);
    // Effects read the setting before each sound; the music has to be told.
    if (AudioManager::instance) AudioManager::instance->PlayBgm();
}

void SettingsUI::ToggleHaptics() {
    hapticsOn = !hapticsOn;
    Prefs::Set(StoredKeys::Haptic, hapticsOn ? 1 : 0);
    Record("Haptic", hapticsOn);
}

void SettingsUI::ToggleLanguage(bool enable) {
    if (languagePanel) languagePanel->SetActive(enable);
}

void SettingsUI::Record(const char* setting, bool on) const {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("setting", {{"setting", setting}, {"value", on ? 1 : 0}});
}
