#pragma once
// The warrior's rigid parts for one outfit look, each in its own rig node's space (WarriorRig.h says where
// the nodes stand): low-poly unit shapes that merge into one mesh per part.
#include "game/content/MeshKit.h"

struct OutfitLook;

namespace outfitparts {

meshkit::PartList Hips(const OutfitLook& k);   ///< skirt and belt
meshkit::PartList Leg(const OutfitLook& k);    ///< trouser leg and boot
meshkit::PartList Torso(const OutfitLook& k);  ///< chest, collar, armour, shoulders, cape
meshkit::PartList Head(const OutfitLook& k);   ///< head, face, beard, headgear
meshkit::PartList Arm(const OutfitLook& k);    ///< sleeve and cuff
meshkit::PartList Hand();

}  // namespace outfitparts
