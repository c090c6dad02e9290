#pragma once
// Registers the game's scenes and templates with a world.
#include <set>

namespace engine {
class Templates;
class World;
}  // namespace engine

class GameContent {
public:
    GameContent() = delete;
    /// The scenes "StartScene", "LoadingScene", "PlayScene" and "ShopScene", the enemy templates "EnemyPrefab/Enemys_<type>" and the
    /// "Warrilor" template.
    static void Install(engine::World& world);
    /// The templates alone (what the check of a game-data file needs to know, without a world).
    static void RegisterTemplates(engine::Templates& templates);
    /// The enemy types that have a template "EnemyPrefab/Enemys_<type>" among `templates`.
    static std::set<int> EnemyTypes(const engine::Templates& templates);
    /// Enemy types 1 to this have a template.
    static constexpr int kEnemyTypes = 6;
};
