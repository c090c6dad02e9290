#pragma once
// An engine service that takes part in the frame (physics, animation,
// particles, user interface, drawing, audio).
//
// Ownership, the one rule: the World owns its services. A service is made
// inside its World and lives until the World is destroyed (after the World's
// nodes, so that components can say goodbye to it; the last added goes first)
// or until it is taken out:
//
//   auto& physics = world.AddService<PhysicsWorld>();          // made in place
//   auto& ui = world.AddService<ui::UiSystem>(world);          // arguments go to the constructor
//   world.AddService(Mixer::CreateSdl());                      // or handed over from a factory
//   auto& anim = world.GetOrAddService<AnimationService>(world);  // the one there, else a new one
//   world.RemoveService(renderer);                             // destroyed now (after the frame inside one)
//
// Services run in the order they were added, within each of their hooks.
// Code that uses a service looks it up (World::GetService) and never frees it;
// a pointer to one stays good until it is removed or its World dies.
namespace engine {

class Node;

class Service {
public:
    virtual ~Service() = default;
    /// One physics step of `dt` game seconds, after the components' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// After Update, routines and delayed calls: animation, particles, layout.
    virtual void LateUpdate(float /*dt*/, float /*unscaledDt*/) {}
    /// Draws the frame (nothing in headless runs).
    virtual void Render() {}
    /// Before the scene's nodes are destroyed for a scene load.
    virtual void BeforeSceneUnload() {}
};

}  // namespace engine
