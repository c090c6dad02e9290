#pragma once
// One enemy figure of the play scene's set piece (under the controller's enemyParent): it stands on its
// platform ("pingtai"), whose material follows the level's land, may be hidden for the level, and falls
// when the enemy camera tour reaches it.
//
// Trace: "enemy" events {"action": "struck", "figure", "hidden"} as EnemyDead starts and {"action": "falls",
// "figure"} when a shown figure falls.
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

class Enemy : public engine::Component {
public:
    // [SECTION] fields (all but `hide` set by the scene)
    engine::Ref<engine::Node> enemyDeadFx;        ///< shown when the figure falls
    engine::Ref<engine::Node> dropShield;         ///< shown while the figure is struck, hidden as it falls
    engine::Ref<engine::Node> pingtai;            ///< the platform; its renderer's material follows the land
    engine::Ref<engine::Animator> enemyAni;       ///< the figure's animator; its node is the visible figure
    bool hide = false;                            ///< hidden for this level (drawn on the first frame)
    std::vector<engine::MaterialPtr> pingtaiMat;  ///< platform materials, indexed by the level's landId

    /// Gives the platform the material of the current level's land (invoked by name 0.3 s in).
    void ChangePingTaiColor();
    /// The fall: the hit sound 0.3 s later; a shown figure shows the dropped shield, and after 0.5 s of game
    /// time falls ("EnemyDead"), drops the shield and shows its death effect. May run again and again; run
    /// it on this component (it reads the figure after its wait).
    engine::Routine EnemyDead();

    void Awake() override;
    /// Decides `hide` (probability 0.3), shows or hides the figure, and schedules ChangePingTaiColor.
    void Start() override;

private:
    void Record(const char* action) const;
};
