#pragma once
// The enemies' motions and the state machines that play them. Every clip keys the parts of an enemy figure
// (see EnemyBuilder::BuildFigure) by their paths below the animated node, never the animated node itself:
// a squad member's runner moves and turns that node while its clips play.
//
// The squad's controller: triggers "die", "idle", "attack", "chaoFeng", "diRenRun"; states
//   idle      the default, breathing (loops)
//   attack    draws and looses the bow, then back to idle
//   chaoFeng  the taunt: two hops with the arms up, then back to idle
//   diRenRun  runs on the spot, legs and arms swinging (loops); the runner moves the figure
//   die       falls on its back and stays down (from any state)
// The set piece's controller: trigger "EnemyDead"; states idle and "EnemyDead" (the same fall, started
// again each time the trigger is set).
#include "engine/anim/AnimatorController.h"

class EnemyClips {
public:
    EnemyClips() = delete;
    /// Shared by every squad member.
    static const engine::ControllerRef& SquadController();
    /// Shared by every set-piece figure.
    static const engine::ControllerRef& SetPieceController();
    /// The launcher's recoil as a volley leaves it (keys "paotai_2" below the launcher).
    static const engine::ClipRef& LauncherShot();
};
