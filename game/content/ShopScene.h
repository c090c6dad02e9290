#pragma once
// The separate shop scene that the controller can load by name. For now the camera with its sky and an
// empty canvas; what it holds is the shop's to build.
namespace engine {
class World;
}

class ShopScene {
public:
    ShopScene() = delete;
    static void Build(engine::World& world);
};
