#pragma once
// Turns the frame's pointer (the first touch, else the mouse) into four events: a gesture starts, the
// pointer moves, it stays still, the gesture ends. Pointers over the interface are not passed on.
// A plain class: the controller makes one and calls UserControl once a frame.
//
// A touch whose start was not passed on (it began over the interface, or before the owner dispatched
// touches) gets its start at its first move or still frame that is passed on, at that position: a drag
// always begins with a start.
#include <functional>

#include "engine/math/Math.h"

namespace engine {
class Input;
}

class UserInput {
public:
    using Callback = std::function<void(engine::Vec2)>;

    bool moving = false;        ///< mouse: a gesture is in progress
    engine::Vec3 prevPos{0.f};  ///< mouse: the previous frame's position, pixels
    float threshold = 0.2f;     ///< mouse: pixels below which the pointer counts as still
    Callback controlStart;
    Callback controlMove;
    Callback controlStationary;
    Callback controlEnd;

    UserInput(Callback start, Callback move, Callback end);
    UserInput(Callback start, Callback move, Callback stationary, Callback end);

    /// The first touch's position, or (+inf, +inf) with no touch.
    engine::Vec2 GetInputPos(const engine::Input& input) const;
    /// Reads this frame's pointer and calls the callbacks it means.
    void UserControl(const engine::Input& input);

private:
    void Touch(const engine::Input& input);
    void Mouse(const engine::Input& input);
    static void Call(const Callback& callback, engine::Vec2 pos) {
        if (callback) callback(pos);
    }
    int startedFinger_ = -1;  // touch: the finger whose start was passed on, -1 for none
};
