#pragma once
// The throw line: in phase ThrowShield the controller hands it every touch, and it aims and throws the
// shield. For now only the touch entry points and the singleton, so that the controller's routing is
// complete; the line, the aim and the flight come with the throw line's own build.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class DrawLine : public engine::Component {
public:
    static DrawLine* instance;  ///< the live throw line; empty once it is destroyed

    bool isOperate = false;     ///< a drag is under way
    bool isMove = false;        ///< the current drag has moved at least once
    engine::Vec2 lastPos{0.f};  ///< the touch position of the previous control call, pixels

    /// A touch starts (not called while the warrior is dead).
    void ControlStart(engine::Vec2 startPos);
    /// The touch moved.
    void ControlMove(engine::Vec2 curPoint);
    /// The touch ended (not called while the warrior is dead).
    void ControlEnd();

    void Awake() override;
    void OnDestroy() override;
};
