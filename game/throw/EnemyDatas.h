#pragma once
// One member of the enemy squad: its record, its animation triggers, its death when the thrown shield
// touches it and its run away when the throw line misses it. It keeps no score and reports no kill: it only
// shows its own hit effect and falls.
//
// The template's layout (game/content/EnemyBuilder.h): child 0 the body with its Animator (triggers
// "die", "idle", "attack", "chaoFeng", "diRenRun") and the trigger collider that reports this root; child 1,
// child 0 the volleys' launcher; child 2 the hit effect, inactive until the shield touches.
//
// Trace: "enemy" events {"action": "placed" | "hit" | "dies" | "runs", "id", "type"}; "placed" adds the world
// "position", "runs" the "side" ("left" towards +x, "right" towards -x).
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/data/EnemyData.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

class EnemyDatas : public engine::Component {
public:
    // [SECTION] fields
    int id = 0;                           ///< the record's id (the throw line's key enemy is LevelData.point)
    int type = 0;                         ///< the record's type: which template it was made from
    engine::Vec3 locPostion{0.f};         ///< the record's place under the anchor; kept for reading only
    engine::Ref<engine::Animator> anim;   ///< the body's animator (child 0), found on the first frame
    engine::Ref<engine::Node> enemyTran;  ///< the body itself
    std::string lastTrigger;              ///< the last trigger set through SetTrigger

    // [SECTION] record
    /// Takes the record's id, type and place (the controller then places and activates the member).
    void SetData(const EnemyData& enemy);
    int GetEnemyId() const { return id; }
    int GetEnemyType() const { return type; }
    engine::Vec3 GetEnemyLocPostion() const { return locPostion; }

    // [SECTION] animation
    /// Resets the last trigger set here (if any), sets `trigger` and remembers it.
    void SetTrigger(std::string_view trigger);
    void PlayDieAnim();
    void PlayIdleAnim();
    /// The taunt.
    void PlayChaoFengAnim();
    void PlayRunAnim();
    /// Sets "attack" directly: the last trigger is neither reset nor replaced (the volleys call it).
    void PlayAttackAnim();
    /// Shows the hit effect (again, when it already shows) and falls.
    void PlayColliAnim();

    // [SECTION] running away
    /// Runs towards +x (faces +x).
    void LeftRun();
    /// Runs towards -x (faces -x).
    void RightRun();
    /// The run: after 0.45 s of real time the body moves 0.05 along its parent's x per physics step for 3 s
    /// of physics time (+0.05 when `isLeft`), its local y and z held at 0. Safe to run on another component
    /// (the throw line's): it ends by itself when the body goes.
    engine::Routine MoveEnemy(bool isLeft);

    // [SECTION] hooks
    void Start() override;
    /// A contact with a collider tagged "Shield" is a hit; anything else is ignored.
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    /// Finds the body and its animator when the first frame has not yet done so.
    engine::Animator* Anim();
    void Record(const char* action) const;
};
