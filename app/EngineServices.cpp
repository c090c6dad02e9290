#include "app/EngineServices.h"

#include "engine/anim/AnimationService.h"
#include "engine/audio/Mixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace app {

void AddEngineServices(engine::World& world, bool withDevices) {
    world.AddService<engine::PhysicsWorld>();
    // Added up front, so that a first animator or effect made inside some other service's hook never has
    // to join the list then.
    world.AddService<engine::AnimationService>(world);
    world.AddService<engine::ParticleService>(world);
    world.AddService<engine::ui::UiSystem>(world);
    std::unique_ptr<engine::Mixer> mixer = withDevices ? engine::Mixer::CreateSdl() : nullptr;
    world.AddService(mixer ? std::move(mixer) : engine::Mixer::CreateNull());
}

}  // namespace app
