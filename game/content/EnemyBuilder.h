#pragma once
// Builds a squad member's template ("EnemyPrefab/Enemys_<type>"), in the layout the squad's code expects:
//
//   <root>          EnemyDatas and a kinematic body, layer 10, unturned; inactive until the controller has
//                   placed it
//     Body          child 0, at local (0, 0, 0): the animated figure (EnemyClips' squad controller), turned
//                   to face the warrior (-z), with the trigger capsule that the shield meets and the throw
//                   line's ray hits (it reports the root: the body rides on the root's rigid body), and
//                   its shadow
//     Paotai        child 1: its child 0 "paotai_1" is the launcher (a clip player with the "shoot" clip),
//                   whose child "paotai_2" is where volleys start
//     HitFx         child 2: blood and sparks shown when the shield hits, inactive
//
// The figure is made of rigid parts that the clips move (BuildFigure):
//
//   Rig             the whole figure, pivot at its feet
//     LegL, LegR    pivots at the hips
//     Upper         tunic, head and helmet, pivot at the waist
//       ArmL        the bow arm, pivot at the shoulder
//       ArmR
//
// Archers wear crimson tunics and dark helmets and carry brown bows; heavy archers are broader, with steel
// shoulder plates and a breastplate; captains are taller, with a gold collar and a plume.
namespace engine {
class Node;
}

class EnemyBuilder {
public:
    EnemyBuilder() = delete;
    /// Enemy types 1 to this have a look of their own; others look like type 1.
    static constexpr int kTypes = 6;
    /// The physics layer of the squad's colliders (the throw line's ray casts against it alone).
    static constexpr int kSquadLayer = 10;
    /// Builds the template of `type` under `root`.
    static void Build(engine::Node& root, int type);
    /// The rigid parts of `type`'s figure under `animated`, the node whose animator moves them, facing +z.
    static void BuildFigure(engine::Node& animated, int type);
    /// Whether `type` is a captain (taller, with a plume).
    static bool IsCaptain(int type);
    /// Whether `type` is a heavy archer (broad, with steel plates).
    static bool IsHeavy(int type);
    /// The scale of `type`'s figure (1 for an archer; captains are taller).
    static float ScaleOf(int type);
    /// The figure's height from its feet to the top of its helmet, before the look's own scale.
    static constexpr float kFigureHeight = 1.75f;  // tools/levels reads it from here
};
