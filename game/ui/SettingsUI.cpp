#include "game/ui/SettingsUI.h"

#include "engine/scene/Node.h"

void SettingsUI::Show() { node().SetActive(true); }
