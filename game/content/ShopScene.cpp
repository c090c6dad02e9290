#include "game/content/ShopScene.h"

#include "engine/scene/World.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/ToastBuilder.h"

void ShopScene::Build(engine::World& world) {
    SceneryBuilder::BuildCamera(world);
    ToastBuilder::Build(engine::ui::MakeCanvas(world, "Canvas"));
}
