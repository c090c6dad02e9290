#pragma once
// What the play scene's controls do when pressed: the start control, the
// shop button, the result, unlock, revive and rating screens' buttons. They
// call the operations of the controller and of the screens' components.
namespace engine {
class World;
}
class GameManager;

class SceneBindings {
public:
    SceneBindings() = delete;
    /// Binds every control of the play scene that `gm` owns (found by name under "Canvas").
    static void Bind(engine::World& w, GameManager* gm);
};
