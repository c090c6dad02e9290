/*
 * Cuts the carrier's path into joined stretches: each one starts where the last ended.
 */
#include "game/feedback/ShieldTrail.h"

#include "engine/scene/Node.h"
#include "game/feedback/FxParticles.h"

void ShieldTrail::Follow(engine::Node& carrier, engine::Vec4 colour) {
    carrier_ = &carrier;
    last_ = carrier.position();
    colour_ = colour;
}

bool ShieldTrail::Advance(FxParticles& particles) {
    if (!carrier_) return false;
    if (!carrier_->activeInHierarchy()) {
        carrier_ = nullptr;
        return false;
    }
    const engine::Vec3 now = carrier_->position();
    // Trail emits at least one puff even over no distance, so a resting carrier would pile them
    // up.
    if (now != last_) particles.Trail(last_, now, colour_);
    last_ = now;
    return true;
}
