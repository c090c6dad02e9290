#pragma once
// Registers the game's scenes and templates with a world.
namespace engine {
class World;
}

class GameContent {
public:
    GameContent() = delete;
    /// The scenes "PlayScene" and "ShopScene", the enemy templates "EnemyPrefab/Enemys_<type>" and the
    /// "Warrilor" template.
    static void Install(engine::World& world);
    /// Enemy types 1 to this have a template.
    static constexpr int kEnemyTypes = 6;
};
