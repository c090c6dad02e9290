#pragma once
// Builds the projectile templates and the splash effects they leave:
//
//   Projectiles/Arrow, Projectiles/FireArrow         Arrow; flies along its -x axis, its root at the head
//   Projectiles/Watermelon, Tomato, Grape, Orange    Fruit (green, red, purple and plain)
//     Body     child 0: the model with its dark rim (an arrow's carries the clip "gongjian", a quiver when it
//              hits)
//     HitFx    the hit effect, hidden until it strikes (an arrow's head; the fire arrow's burns and crackles)
//     Trail    the flight effects: a trail of dots, a light streak as long as the speed makes it (and the fire
//              arrow's glowing, flaming head)
//   Effects/fx_green, fx_purple, fx_red               the juice splashes, each removing itself when done
//   Projectiles/BackgroundArrow                       a volley's arrow: no body; its first child "Body"
//                                                     holds the model's renderers (shaft and head, fletching)
//   Projectiles/BackgroundWatermelon, ...Tomato, ...  a volley's fruit, its renderer on its root
//   ...Grape, ...Orange
// Volley projectiles carry a collider that the spawner switches off: they never touch anything.
//
// Every projectile is on the physics layer kArrowLayer, whose members never meet each other.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Node;
class World;
}  // namespace engine

class ProjectileBuilder {
public:
    ProjectileBuilder() = delete;
    /// The physics layer of projectiles ("Arrow").
    static constexpr int kArrowLayer = 8;

    static void RegisterTemplates(engine::World& world);
    /// The arrow templates: index 0 the ordinary arrow, index 1 the fire arrow.
    static const std::vector<std::string>& ArrowTemplates();
    /// The fruit templates, one drawn at random per fruit.
    static const std::vector<std::string>& FruitTemplates();
    /// The background volleys' arrow template.
    static const std::string& BackgroundArrowTemplate();
    /// The background volleys' fruit templates, one drawn at random per fruit.
    static const std::vector<std::string>& BackgroundFruitTemplates();
    /// The scene object "texiao" with its hidden splash models "fx_green", "fx_purple" and "fx_red",
    /// standing at `at` (world).
    static engine::Node* BuildSplashes(engine::World& world, const engine::Vec3& at);
};
