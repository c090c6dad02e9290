#include "game/content/GameContent.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/PlayScene.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/ShieldBuilder.h"
#include "game/content/ShopScene.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/Scenes.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"

namespace {

// The outfit and shield tables of the game data: one template each. Boot has checked that the data reads.
GameData ItemTables(const engine::World& world) {
    GameData gd;
    std::vector<std::string> problems;  // reported when the data centre loads it
    if (auto text = DataManager::GetInstance().ReadText("game_data", nullptr, world.resources()))
        GameDataReader::Parse(*text, gd, problems);
    return gd;
}

}  // namespace

void GameContent::Install(engine::World& world) {
    world.RegisterScene(Scenes::PLAY_SCENE, PlayScene::Build);
    world.RegisterScene(Scenes::SHOP_SCENE, ShopScene::Build);
    for (int type = 1; type <= kEnemyTypes; ++type)
        world.templates().Register("EnemyPrefab/Enemys_" + std::to_string(type),
                                   [type](engine::Node& root) { EnemyBuilder::Build(root, type); });
    const GameData items = ItemTables(world);
    WarriorBuilder::RegisterTemplates(world, items.skins);
    ShieldBuilder::RegisterTemplates(world, items.shields);
    ProjectileBuilder::RegisterTemplates(world);
}
