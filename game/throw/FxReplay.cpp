/*
 * Activates the node before Play, and stops each effect first so one already running starts over.
 */
#include "game/throw/FxReplay.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"

void FxReplay::Show(engine::Node* node) {
    if (!node) return;
    node->SetActive(true);
    node->ForEachComponentInChildren<engine::ParticleSystem>([](engine::ParticleSystem* fx) {
        fx->Stop(true);
        fx->Play();
    });
}
