#pragma once
// The warrior's rig: the rigid parts of an outfit model, where they hang and how they are named, shared by
// the builder that makes the parts and the animations that move them. Scene units, his feet at the model's
// origin, facing +z (the camera sees his back).
//
//   Character<name>(Clone)      Character, JueSeController's model, the body's trigger volume
//     TargetPoint               the aim point of the projectiles, on his chest
//     Juese                     Animator, JueSeController
//       Hips                    skirt and belt
//         LegL, LegR            hip joints
//         Torso                 chest, collar, cape, shoulder plates
//           Head                head and helmet
//           ArmL, ArmR          shoulder joints; the arm points along -y, stretched to reach the hand
//           HandL, HandR
//           BodyMesh            where arrows stick and blood flies
//           ShieldArm           the pivot of the shield's sweep, at the aim point
//             dunPai_parent     the hand mount: the shield models hang under it
//     Blood                     the blood burst
//     Shadow                    the soft shadow at his feet
//
// The sweep: ShieldArm turns about z by -theta, theta = (t - 0.5) x 180 degrees for the position t of the
// state "180", and the mount holds the shield kShieldRadius out along the pivot's +y with its face turned
// out, tilted kShieldTilt towards the camera: at t it covers the projectiles coming from data angle theta.
#include "engine/math/Math.h"

namespace rig {

inline constexpr engine::Vec3 kTargetPoint{0.f, 1.1f, 0.f};  ///< model space; tools/levels reads it

// [SECTION] joints, each in its parent's space
inline constexpr engine::Vec3 kHips{0.f, 0.62f, 0.f};
inline constexpr engine::Vec3 kLegL{-0.13f, 0.f, 0.f};
inline constexpr engine::Vec3 kLegR{0.13f, 0.f, 0.f};
inline constexpr engine::Vec3 kTorso{0.f, 0.05f, 0.f};
inline constexpr engine::Vec3 kHead{0.f, 0.45f, 0.f};
inline constexpr engine::Vec3 kShoulderL{-0.3f, 0.33f, 0.04f};
inline constexpr engine::Vec3 kShoulderR{0.3f, 0.33f, 0.04f};
inline constexpr engine::Vec3 kHandL{-0.38f, -0.09f, 0.1f};  ///< at rest, by his side
inline constexpr engine::Vec3 kHandR{0.38f, -0.09f, 0.06f};
inline constexpr engine::Vec3 kBodyMesh{0.f, 0.28f, 0.f};
/// The shield's pivot: the aim point, in the torso's space.
inline constexpr engine::Vec3 kShieldArm{kTargetPoint.x - kHips.x - kTorso.x, kTargetPoint.y - kHips.y - kTorso.y,
                                         kTargetPoint.z - kHips.z - kTorso.z};

/// The arm's mesh runs this far down -y from the shoulder (scale 1).
inline constexpr float kArmLength = 0.45f;
/// How far out from the aim point the raised shield stands, and how much its face tips towards the camera.
inline constexpr float kShieldRadius = 0.85f;
inline constexpr float kShieldTilt = 25.f;
/// At rest the shield hangs by his left hand, face forward and out to his left (mount space = pivot space).
inline constexpr engine::Vec3 kShieldRestAt{-0.55f, -0.42f, 0.16f};
inline constexpr engine::Vec3 kShieldRestAngles{0.f, -62.f, 0.f};

// [SECTION] part paths below "Juese"
inline constexpr const char* kHipsPath = "Hips";
inline constexpr const char* kLegLPath = "Hips/LegL";
inline constexpr const char* kLegRPath = "Hips/LegR";
inline constexpr const char* kTorsoPath = "Hips/Torso";
inline constexpr const char* kHeadPath = "Hips/Torso/Head";
inline constexpr const char* kArmLPath = "Hips/Torso/ArmL";
inline constexpr const char* kArmRPath = "Hips/Torso/ArmR";
inline constexpr const char* kHandLPath = "Hips/Torso/HandL";
inline constexpr const char* kHandRPath = "Hips/Torso/HandR";
inline constexpr const char* kShieldArmPath = "Hips/Torso/ShieldArm";
inline constexpr const char* kMountPath = "Hips/Torso/ShieldArm/dunPai_parent";

}  // namespace rig
