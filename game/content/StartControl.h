#pragma once
// The start control: an invisible full-screen button over the 3D view that
// starts the level on a tap, or on a swipe let go over the view (the drag tip
// asks for one; a swipe let go on a HUD button presses nothing). It is there
// only while the level waits to be started, so that it never stands between
// the player's drags and the shield.
#include "engine/scene/Component.h"

class GameManager;

class StartControl : public engine::Component {
public:
    engine::Ref<GameManager> gm;
    engine::Ref<engine::Node> button;  ///< the full-screen button node (a child of this node)

    void Update() override;
};
