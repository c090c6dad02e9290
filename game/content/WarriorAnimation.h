#pragma once
// The warrior's body animations: one controller, shared by every outfit model, with the parameters and
// states the game drives (see Warrilor.h) over the rig of WarriorRig.h.
//
// Layer 0: "Idle" (the default), "Defend" (shield straight up), "DefendLeft", "DefendRight", "180" (the
// sweep the controller scrubs; it stands still where it is put), "Run", "RunFinish", "Yubei" (ready to
// throw), "Diudun" (the throw), "DiuDunDaiJi" (standing after the throw), "DaiJi" (standing once the
// waves are over) and the deaths "LeftDie1", "LeftDie2", "RightDie1", "RightDie2", "BehindDie1",
// "BehindDie2", each entered by the trigger of its name. Layer 1: "Empty" and "Hurted", the flinch.
#include "engine/anim/AnimatorController.h"

class WarriorAnimation {
public:
    WarriorAnimation() = delete;
    /// The controller, made once per program and again when the looks change (its clips are theirs).
    static engine::ControllerRef Controller();
    /// The data angle (degrees) that the sweep covers at normalized position t: (t - 0.5) x 180.
    static float CoveredAngle(float t) { return (t - 0.5f) * 180.f; }
};
