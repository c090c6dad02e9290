/*
 * Turns `points` into dots at the start and again on each click. Update polls Clicked, which casts
 * a ray from the main camera through the press; Draw rebuilds the dots from nothing, so changed
 * points, colour or size show at the next draw.
 */
#include "game/throw/Test_.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/throw/DotCloud.h"

void Test_::Start() {
    effect = node().GetComponent<engine::ParticleSystem>();
    if (!effect) engine::LogError("Test_: '", node().name, "' has no particle effect");
    Draw();
}

void Test_::Update() {
    if (Clicked()) Draw();
}

void Test_::Draw() {
    if (!effect) return;
    dots_.clear();
    // Adding to `i` instead of subtracting from the unsigned size keeps an empty list from
    // wrapping round; four points give three segments.
    for (size_t i = 0; i + 1 < points.size(); ++i) DotCloud::AddSegment(points[i], points[i + 1], kSpacing, dots_);
    DotCloud::Show(*effect, dots_, color, size, buffer_);
    ++drawn;
}

bool Test_::Clicked() const {
    const engine::Input& input = world().input();
    engine::Vec2 at;
    if (input.touchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began)
        at = input.GetTouch(0).position;
    else if (input.GetMouseButtonDown(0))
        at = input.mousePosition();
    else
        return false;
    engine::Camera* camera = engine::Camera::MainCamera(world());
    auto* physics = world().GetService<engine::PhysicsWorld>();
    if (!camera || !physics) return false;
    const engine::Ray ray = camera->ScreenPointToRay(at);
    engine::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, INFINITY, engine::kAllLayers, hit, engine::QueryTriggers::Collide))
        return false;
    // The hit's node and its collider's own node can differ, so a match on either counts.
    return hit.node == &node() || (hit.collider && &hit.collider->node() == &node());
}
