/*
 * Fills a world with the game's content: scene builders registered by name, then the templates.
 * Install is the entry point. It reads the item tables once and passes them to the outfit and
 * shield builders, while the enemy and flying coin templates go through RegisterTemplates, which
 * needs no world. EnemyTypes works the other way and recovers the type numbers from registered
 * paths, so its prefix must match the one used to register them.
 */
#include "game/content/GameContent.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/CoinFlightBuilder.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/LoadingScene.h"
#include "game/content/PlayScene.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/ShieldBuilder.h"
#include "game/content/ShopScene.h"
#include "game/content/StartScene.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/Scenes.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataReader.h"
#include "game/ui/UiPalette.h"

namespace {

// The outfit and shield tables of the game data: one template each. Boot has checked that the data reads.
GameData ItemTables(const engine::World& world) {
    GameData gd;
    std::vector<std::string> problems;  // reported when the data centre loads it
    // If no text comes back, the tables stay as default-constructed and Install carries on with
    // them.
    if (auto text = DataManager::GetInstance().ReadText("game_data", nullptr, world.resources()))
        GameDataReader::Parse(*text, gd, problems);
    return gd;
}

}  // namespace

void GameContent::Install(engine::World& world) {
    engine::ui::SetColors(palette::UiColors());  // the toolkit paints in the game's colours from here on
    world.RegisterScene(Scenes::START_SCENE, StartScene::Build);
    world.RegisterScene(Scenes::LOADING_SCENE, LoadingScene::Build);
    world.RegisterScene(Scenes::PLAY_SCENE, PlayScene::Build);
    world.RegisterScene(Scenes::SHOP_SCENE, ShopScene::Build);
    RegisterTemplates(world.templates());
    // Lives only until Install returns, so a template that runs later must not refer into it.
    const GameData items = ItemTables(world);
    WarriorBuilder::RegisterTemplates(world, items.skins);  // the outfits and "Warrilor"
    ShieldBuilder::RegisterTemplates(world, items.shields);
    ProjectileBuilder::RegisterTemplates(world);
}

void GameContent::RegisterTemplates(engine::Templates& templates) {
    // The lambda captures `type` by value because it can run after the loop variable is gone.
    for (int type = 1; type <= kEnemyTypes; ++type)
        templates.Register("EnemyPrefab/Enemys_" + std::to_string(type),
                           [type](engine::Node& root) { EnemyBuilder::Build(root, type); });
    templates.Register(CoinFlightBuilder::kFlyCoin, CoinFlightBuilder::BuildFlyCoin);
}

std::set<int> GameContent::EnemyTypes(const engine::Templates& templates) {
    constexpr std::string_view prefix = "EnemyPrefab/Enemys_";
    std::set<int> types;
    for (const std::string& path : templates.Paths(prefix)) {
        std::string_view digits = std::string_view(path).substr(prefix.size());
        int type = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), type);
        // The whole rest of the path must be a number: "Enemys_12" gives 12, while "Enemys_3b" or
        // a bare prefix is skipped.
        if (ec == std::errc() && end == digits.data() + digits.size()) types.insert(type);
    }
    return types;
}
