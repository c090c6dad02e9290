#pragma once
// The trail behind the flying shield: it follows the throw's carrier from the throw until the carrier is
// gone or hidden (the flight's end), leaving puffs along the way it went each frame.
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
}
class FxParticles;

class ShieldTrail {
public:
    void Follow(engine::Node& carrier, engine::Vec4 colour);
    /// Puffs from where the carrier was to where it is; false once the flight is over (it then stops).
    bool Advance(FxParticles& particles);
    bool following() const { return static_cast<bool>(carrier_); }
    void Stop() { carrier_ = nullptr; }

private:
    engine::Ref<engine::Node> carrier_;
    engine::Vec3 last_{0.f};
    engine::Vec4 colour_{1.f};
};
