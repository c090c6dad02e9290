#pragma once
// A shield's mesh for one look, face along +z, width along x: the wood behind, the rim, the face and the
// emblem on top, and the strap at the back, in one list of low-poly unit shapes.
#include "game/content/MeshKit.h"

struct ShieldLook;

namespace shieldparts {

meshkit::PartList Shield(const ShieldLook& k);

}  // namespace shieldparts
