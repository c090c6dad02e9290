#include "game/content/ShopScene.h"

#include "engine/scene/World.h"

void ShopScene::Build(engine::World& world) {
    world.CreateNode("Main Camera");
    world.CreateNode("Canvas");
}
