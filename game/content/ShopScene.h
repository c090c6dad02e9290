#pragma once
// The separate shop scene that the controller loads by name ("ShopScene"): the shop on its own, in its
// compact layout, over a showcase of the warrior on his island, facing the camera in the worn outfit and
// shield. Tapping a tile dresses him at once; the shop's close control leads back to the play scene.
namespace engine {
class World;
}

class ShopScene {
public:
    ShopScene() = delete;
    static void Build(engine::World& world);
};
