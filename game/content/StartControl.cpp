/*
 * Shows the button only in the Prepare phase, rechecked on every update.
 */
#include "game/content/StartControl.h"

#include "engine/scene/Node.h"
#include "game/core/GameManager.h"

void StartControl::Update() {
    if (gm && button) button->SetActive(gm->gp == GamePhase::Prepare);
}
