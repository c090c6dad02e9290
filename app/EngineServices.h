#pragma once
// The engine services a running game needs, joined to its World for the
// program's life: physics, animation, particles, the interface and sound.
// The windowed loop adds the renderer itself.
#include <memory>

namespace engine {
class World;
class PhysicsWorld;
class AnimationService;
class ParticleService;
class Mixer;
namespace ui {
class UiSystem;
}
}  // namespace engine

namespace app {

class EngineServices {
public:
    /// With `withDevices`, sound goes to the default output device (a silent
    /// recorder when there is none); without, straight to the recorder.
    EngineServices(engine::World& world, bool withDevices);
    /// Leaves the world; call world.Shutdown() first so components can say goodbye.
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

private:
    engine::World& world_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::shared_ptr<engine::AnimationService> animation_;
    std::shared_ptr<engine::ParticleService> particles_;
    std::unique_ptr<engine::ui::UiSystem> ui_;
    std::unique_ptr<engine::Mixer> mixer_;
};

}  // namespace app
