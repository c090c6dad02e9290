#pragma once
// The sun: one directional light shining along its node's forward, and the
// scene's ambient light. The first enabled Light in the scene is used.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    Vec3 color = Vec3(0xFF, 0xF3, 0xDC) / 255.f;  ///< warm sun
    float intensity = 1.f;
    Vec3 ambientColor = Vec3(0x9C, 0xC7, 0xFF) / 255.f;  ///< sky light
    float ambientStrength = 0.45f;

    /// Direction the light travels (world space, unit).
    Vec3 direction() const;
};

}  // namespace engine
