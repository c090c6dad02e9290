#pragma once
// A soft dark disc on the ground below its node, so that a figure sits on its
// platform. The ground is found by the renderer's ground probe (a downward ray,
// when one is installed) or is the plane y = groundY.
#include "engine/scene/Component.h"

namespace engine {

class BlobShadow : public Component {
public:
    float radius = 0.5f;    ///< scene units at the node's feet
    float opacity = 0.35f;  ///< darkest, at the centre
    float groundY = 0.f;    ///< used when no probe is installed or it finds nothing
    /// Height above the ground at which the shadow has faded out.
    float fadeHeight = 4.f;
};

}  // namespace engine
