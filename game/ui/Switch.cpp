/*
 * Flips an on/off state and swaps its picture; until Awake has found `img`, the picture stays as
 * it was.
 */
#include "game/ui/Switch.h"

#include "engine/scene/Node.h"
#include "game/audio/AudioManager.h"
#include "game/ui/Picture.h"

void Switch::Awake() { img = node().GetComponent<Picture>(); }

void Switch::Toggle() {
    if (AudioManager::instance) AudioManager::instance->Tap();
    IsOn = !IsOn;
    if (img) img->SetPicture(IsOn ? spOn : spOff);
}
