#pragma once
// An engine service that takes part in the frame (physics, animation,
// particles, user interface, drawing, audio). Services are added to the World
// in the order they should run within each of their hooks.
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
