#pragma once
// An image element of a screen: its colour (with opacity) and fill amount. Stands in for the interface
// toolkit's image control until the screens are drawn.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class Picture : public engine::Component {
public:
    engine::Vec4 color{1.f};  ///< rgba, alpha is the opacity
    float fillAmount = 1.f;   ///< 0 to 1
};
