#pragma once
// What the play scene's controls do when pressed: the start control, the
// shop button, the result, revive and unlock screens' buttons. They call the
// controller's operations; the screens themselves hold no logic.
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
