#pragma once
// A perspective camera at its node, looking along the node's forward (+z).
// The world is left-handed (x right, y up, z forward); the matrices here map
// it so that +x appears on the right of the screen and +y at the top.
// The scene's main camera is the first enabled Camera tagged "MainCamera",
// else the first Camera (see MainCamera()).
#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  ///< unit length
};

enum class CameraBackground { SolidColor, SkyGradient };

class Camera : public Component {
public:
    float fieldOfView = 50.f;  ///< vertical, degrees
    /// A view narrower than this shape (width / height) opens its vertical angle so that it keeps the width
    /// it has at this shape: a tall phone sees as much across as the shape the scene was framed for, and
    /// more above and below. 0: the vertical angle is always fieldOfView.
    float fitAspect = 0.f;
    float nearClip = 0.1f;
    float farClip = 500.f;
    CameraBackground background = CameraBackground::SkyGradient;
    Vec4 clearColor{0.1f, 0.1f, 0.12f, 1.f};       ///< SolidColor background (alpha 0 for icons)
    Vec3 skyTop = Vec3(0x8F, 0xD3, 0xFF) / 255.f;  ///< sky at the zenith
    Vec3 skyHorizon = Vec3(0xFF, 0xF1, 0xD0) / 255.f;
    /// Exponential fog towards the horizon colour (0: none); 0.01 hazes things 100 units away.
    float fogDensity = 0.f;
    /// Layers drawn by this camera (bit 1 << node.layer).
    unsigned cullingMask = ~0u;
    /// The size in pixels of what this camera draws into; the renderer keeps it up to date.
    Vec2 viewportSize{540.f, 960.f};

    float aspect() const { return viewportSize.y > 0.f ? viewportSize.x / viewportSize.y : 1.f; }
    /// The vertical angle drawn at the current aspect, degrees (fieldOfView, or wider; see fitAspect).
    float EffectiveFieldOfView() const;
    /// World to view space (left-handed: the camera looks along +z).
    Mat4 ViewMatrix() const;
    /// View to OpenGL clip space for the current aspect.
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    /// A world point to screen pixels from the bottom-left (z: distance along the view); nullopt behind the camera.
    std::optional<Vec3> WorldToScreenPoint(const Vec3& world) const;
    /// The ray from the camera through a screen pixel (bottom-left origin).
    Ray ScreenPointToRay(Vec2 pixel) const;

    /// The scene's main camera: the first enabled Camera on a node tagged "MainCamera", else the first enabled one.
    static Camera* MainCamera(const World& world);
};

}  // namespace engine
