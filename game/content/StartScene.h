#pragma once
// The start-up scene, the first scene of the program: the camera with its sky (drawn for its one frame), the
// sound manager (which survives into every later scene) and "Prepare", which moves on to the loading screen
// or the play scene.
namespace engine {
class World;
}

class StartScene {
public:
    StartScene() = delete;
    static void Build(engine::World& world);
};
