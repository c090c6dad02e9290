#include "app/EngineServices.h"

#include "engine/anim/AnimationService.h"
#include "engine/audio/Mixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace app {

EngineServices::EngineServices(engine::World& world, bool withDevices) : world_(world) {
    physics_ = std::make_unique<engine::PhysicsWorld>();
    world.AddService(physics_.get());
    // Installed up front, so that a first animator or effect made inside some
    // other service's hook never has to join the list then.
    animation_ = engine::AnimationService::Install(world);
    particles_ = engine::ParticleService::Install(world);
    ui_ = std::make_unique<engine::ui::UiSystem>(world);
    if (withDevices) mixer_ = engine::Mixer::CreateSdl();
    if (!mixer_) mixer_ = engine::Mixer::CreateNull();
    world.AddService(mixer_.get());
}

EngineServices::~EngineServices() {
    world_.RemoveService(mixer_.get());
    mixer_.reset();
    ui_.reset();
    world_.RemoveService(physics_.get());
    physics_.reset();
    particles_.reset();
    animation_.reset();
}

}  // namespace app
