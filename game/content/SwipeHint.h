#pragma once
// Moves an interface element to and fro along one axis, on real time: the hand of the drag and throw hints
// showing the gesture to make. The element swings around where the layout first put it.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class SwipeHint : public engine::Component {
public:
    engine::Vec2 travel{200.f, 0.f};  ///< the furthest offset from the rest position, canvas pixels
    float period = 1.6f;              ///< seconds of one full swing, there and back

    void Start() override;
    void Update() override;

private:
    engine::Vec2 rest_{0.f};
    float clock_ = 0.f;
};
