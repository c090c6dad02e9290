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
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            Call(controlStart, touch.position);
            break;
        case engine::TouchPhase::Moved:
            Call(controlMove, touch.position);
            break;
        case engine::TouchPhase::Stationary:
            Call(controlStationary, touch.position);
            break;
        case engine::TouchPhase::Ended:
            Call(controlEnd, touch.position);
            break;
        case engine::TouchPhase::Canceled:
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
