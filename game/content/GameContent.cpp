#include "game/content/GameContent.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/CoinFlightBuilder.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/PlayScene.h"
#include "game/content/ShopScene.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/Scenes.h"

void GameContent::Install(engine::World& world) {
    world.RegisterScene(Scenes::PLAY_SCENE, PlayScene::Build);
    world.RegisterScene(Scenes::SHOP_SCENE, ShopScene::Build);
    for (int type = 1; type <= kEnemyTypes; ++type)
        world.templates().Register("EnemyPrefab/Enemys_" + std::to_string(type),
                                   [type](engine::Node& root) { EnemyBuilder::Build(root, type); });
    world.templates().Register("Warrilor", [](engine::Node& root) { WarriorBuilder::Build(root); });
    world.templates().Register(CoinFlightBuilder::kFlyCoin, CoinFlightBuilder::BuildFlyCoin);
}
