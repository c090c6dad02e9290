/*
 * Turns a camera's node pose and lens fields into view and projection matrices, and converts
 * between world points and screen pixels. Drawing and picking share one effective field of view
 * and aspect, so the ray through a pixel meets the points that project onto it.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = node().position();
    const Quat r = node().rotation();
    return glm::lookAtLH(eye, eye + r * Forward(), r * Up());
}

// Half the width seen at distance 1 is tan(half angle) * aspect, so scaling the tangent by
// fitAspect / a keeps that width. For 50 degrees, fitAspect 0.5625 and aspect 0.45, the tangent
// grows from 0.466 to 0.583 and the angle to about 60.5 degrees.
float Camera::EffectiveFieldOfView() const {
    const float a = aspect();
    if (fitAspect <= 0.f || a >= fitAspect) return fieldOfView;
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f) * fitAspect / a;
    return 2.f * std::atan(tanHalf) / kDeg2Rad;
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(EffectiveFieldOfView() * kDeg2Rad, aspect(), nearClip, farClip);
}

std::optional<Vec3> Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    // Past this test w is positive; a point behind the eye would otherwise divide by a negative w
    // and land mirrored on the screen.
    if (view.z <= 0.f) return std::nullopt;
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * viewportSize.x, (ndc.y * 0.5f + 0.5f) * viewportSize.y, view.z);
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Vec2 ndc = pixel / glm::max(viewportSize, Vec2(1.f)) * 2.f - 1.f;
    const float tanHalf = std::tan(EffectiveFieldOfView() * kDeg2Rad * 0.5f);
    const Vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1.f);
    Ray ray;
    ray.origin = node().position();
    ray.direction = glm::normalize(node().rotation() * local);
    return ray;
}

namespace {
struct MainCameraQuery {};  // names the World's kept answer
}  // namespace

// Asked several times a frame (the renderer, the game, the bot); the World keeps the answer until a camera
// or the tree around one changes.
Camera* Camera::MainCamera(const World& world) {
    return static_cast<Camera*>(world.Remembered<MainCameraQuery>([&world]() -> Component* {
        Camera* first = nullptr;
        Camera* tagged = nullptr;
        world.ForEachComponent<Camera>([&](Camera* c) {
            // Once a tagged camera is found, the remaining ones are skipped.
            if (tagged || !c->enabled()) return;
            if (c->node().tag == "MainCamera") tagged = c;
            if (!first) first = c;
        });
        return tagged ? tagged : first;
    }));
}

}  // namespace engine
