#pragma once
// The frame service that simulates every enabled ParticleSystem of a World in
// LateUpdate (after Update, routines and delayed calls): scaled time, or real
// time for effects that ask for it. Particles stay out of the fixed step.
//
// Installing is optional: the first particle system of a World installs the
// service, and it leaves the World when the last one is gone. A program that
// wants a fixed place in the service order (and no service added while the
// World walks its services) installs it at start-up and keeps the returned
// pointer while the World lives.
#include <memory>
#include <vector>

#include "engine/scene/Service.h"

namespace engine {

class World;
class ParticleSystem;

class ParticleService : public Service, public std::enable_shared_from_this<ParticleService> {
public:
    /// The World's service, made and added when it has none. Keep it no longer than the World.
    static std::shared_ptr<ParticleService> Install(World& world);
    /// The World's service, or nullptr.
    static ParticleService* Of(const World& world);
    ~ParticleService() override;

    void Register(ParticleSystem* s);
    void Unregister(ParticleSystem* s);
    /// The effects simulated each frame (the renderer may walk them).
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void LateUpdate(float dt, float unscaledDt) override;

private:
    struct Key {};

public:
    ParticleService(Key, World& world);

private:
    World& world_;
    std::vector<ParticleSystem*> systems_;  // may hold nullptr holes while walked
    bool walking_ = false;
    bool holes_ = false;
};

}  // namespace engine
