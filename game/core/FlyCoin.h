#pragma once
// One coin of the coin flight (GameManager::FlyCoins): the flight sets where it starts, scattered around
// the flight's start point by up to `range` pixels each way, and moves it to the coin counter.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class FlyCoin : public engine::Component {
public:
    engine::Vec3 startPos{0.f};  ///< canvas pixels
    float range = 100.f;         ///< half-width of the scatter of the start, pixels
};
