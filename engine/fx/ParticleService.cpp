/*
 * Holds the list of enabled effects and advances them once a frame. Simulating an effect can run
 * its stop callback, which may add or remove effects in the same list. Removal during the walk
 * therefore blanks the entry, so the indices stay put, and the holes are swept out afterwards.
 */
#include "engine/fx/ParticleService.h"

#include <algorithm>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"

namespace engine {

ParticleService* ParticleService::Of(const World& world) { return world.GetService<ParticleService>(); }

ParticleService::ParticleService(World& world) : world_(world) {}

void ParticleService::Register(ParticleSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void ParticleService::Unregister(ParticleSystem* s) {
    auto at = std::find(systems_.begin(), systems_.end(), s);
    if (at == systems_.end()) return;
    if (walking_) {
        *at = nullptr;  // a stop callback deactivated an effect mid-walk
        holes_ = true;
    } else {
        systems_.erase(at);
    }
}

void ParticleService::LateUpdate(float dt, float unscaledDt) {
    walking_ = true;
    // Effects created by stop callbacks during the walk start next frame.
    const size_t count = systems_.size();
    // Walks by index because a Register from a callback may reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* s = systems_[i];
        if (!s || s->destroyed()) continue;
        s->Simulate(s->main.useUnscaledTime ? unscaledDt : dt);
    }
    walking_ = false;
    if (holes_) {
        std::erase(systems_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
