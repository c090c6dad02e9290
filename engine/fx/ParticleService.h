#pragma once
// The frame service that simulates every enabled ParticleSystem of a World in
// LateUpdate (after Update, routines and delayed calls): scaled time, or real
// time for effects that ask for it. Particles stay out of the fixed step.
//
// Adding it is optional: the first particle system of a World adds it
// (World::GetOrAddService). A program that wants a fixed place in the service
// order (and no service added while the World walks its services) adds it at
// start-up.
#include <vector>

#include "engine/scene/Service.h"

namespace engine {

class World;
class ParticleSystem;

class ParticleService : public Service {
public:
    explicit ParticleService(World& world);
    /// The World's service, or nullptr.
    static ParticleService* Of(const World& world);

    void Register(ParticleSystem* s);
    void Unregister(ParticleSystem* s);
    /// The effects simulated each frame (the renderer may walk them).
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void LateUpdate(float dt, float unscaledDt) override;

private:
    World& world_;
    std::vector<ParticleSystem*> systems_;  // may hold nullptr holes while walked
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace engine
