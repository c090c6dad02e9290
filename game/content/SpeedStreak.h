#pragma once
// A light streak behind a projectile in flight: stretches its node along +x (back along the flight) to the
// distance its node covered in the last `seconds`, so that it grows with the speed, and hides its renderer
// while the projectile stands still (waiting to be shot). It reads only where its own node stands and
// changes only that node's scale.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

class SpeedStreak : public engine::Component {
public:
    float seconds = 0.1f;  ///< how much of the flight it shows
    float longest = 1.f;   ///< scene units

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Vec3 last_{0.f};
    float sinceMove_ = 0.f;
    float speed_ = 0.f;
};
