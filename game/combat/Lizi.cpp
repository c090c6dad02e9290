/*
 * Turns the node's particle effect into a one-shot whose stop callback destroys the node; without
 * a ParticleSystem nothing is set up.
 */
#include "game/combat/Lizi.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

void Lizi::Awake() {
    auto* effect = node().GetComponent<engine::ParticleSystem>();
    if (!effect) return;
    effect->main.looping = false;
    engine::Ref<engine::Node> self = &node();
    effect->onStopped = [self] {
        if (self) self->world().Destroy(self.get());
    };
}
