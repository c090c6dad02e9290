#pragma once
// Builds a squad member's template ("EnemyPrefab/Enemys_<type>"), in the layout the squad's code expects:
//
//   <root>          EnemyDatas; inactive until the controller has placed it
//     Body          child 0: the figure (one merged mesh), turned to face the warrior (-z), and its shadow
//     Paotai        child 1: its child 0 "paotai_1" is the launcher, whose child "paotai_2" is where volleys
//                   start
//     HitFx         child 2: the flash shown when the shield hits, inactive
//
// Archers wear crimson tunics and dark helmets and carry brown bows; captains are taller and wear a plume.
namespace engine {
class Node;
}

class EnemyBuilder {
public:
    EnemyBuilder() = delete;
    /// Enemy types 1 to this have a look of their own; others look like type 1.
    static constexpr int kTypes = 6;
    /// Builds the template of `type` under `root`.
    static void Build(engine::Node& root, int type);
    /// Whether `type` is a captain (taller, with a plume).
    static bool IsCaptain(int type);
};
