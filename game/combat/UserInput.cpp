/*
 * Routes each frame to the touch path when there is a touch and to the mouse path otherwise, each
 * with its own gesture state. Touches remember the finger already started, the mouse a flag and
 * its last position. The owner has to call UserControl every frame, since both paths compare with
 * what an earlier call left.
 */
#include "game/combat/UserInput.h"

#include <limits>

#include "engine/input/Input.h"

UserInput::UserInput(Callback start, Callback move, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlEnd(std::move(end)) {}

UserInput::UserInput(Callback start, Callback move, Callback stationary, Callback end)
    : controlStart(std::move(start)),
      controlMove(std::move(move)),
      controlStationary(std::move(stationary)),
      controlEnd(std::move(end)) {}

engine::Vec2 UserInput::GetInputPos(const engine::Input& input) const {
    if (input.touchCount() > 0) return input.GetTouch(0).position;
    // Infinity marks the absence of a touch, as (0, 0) could be a real position.
    float inf = std::numeric_limits<float>::infinity();
    return {inf, inf};
}

void UserInput::UserControl(const engine::Input& input) {
    if (input.touchCount() > 0)
        Touch(input);
    else
        Mouse(input);
}

void UserInput::Touch(const engine::Input& input) {
    const engine::Touch& touch = input.GetTouch(0);
    if (input.IsPointerOverUi(touch.fingerId)) return;
    const bool started = startedFinger_ == touch.fingerId;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startedFinger_ = touch.fingerId;
            Call(controlStart, touch.position);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            // The late start and the first move or still event go out in this same call, at the
            // same position.
            if (!started) {
                startedFinger_ = touch.fingerId;
                Call(controlStart, touch.position);
            }
            Call(touch.phase == engine::TouchPhase::Moved ? controlMove : controlStationary, touch.position);
            break;
        case engine::TouchPhase::Ended:
            if (started) startedFinger_ = -1;
            Call(controlEnd, touch.position);
            break;
        // A cancelled touch is forgotten without an end callback.
        case engine::TouchPhase::Canceled:
            if (started) startedFinger_ = -1;
            break;
    }
}

void UserInput::Mouse(const engine::Input& input) {
    engine::Vec2 pos = input.mousePosition();
    engine::Vec3 p{pos.x, pos.y, 0.f};
    if (input.GetMouseButton(0)) {
        if (!input.IsPointerOverUi(-1)) {
            if (!moving) {
                moving = true;
                Call(controlStart, pos);
            }
            // Compared with the previous frame, not with the start: a step of 0.1 pixels counts as
            // still, 1 pixel as a move.
            if (glm::distance(p, prevPos) < threshold)
                Call(controlStationary, pos);
            else
                Call(controlMove, pos);
        }
    } else if (input.GetMouseButtonUp(0) && !input.IsPointerOverUi(-1)) {
        moving = false;
        Call(controlEnd, pos);
    }
    prevPos = p;
}
