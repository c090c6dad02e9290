#pragma once
// The feedback's particle effects, each a system of its own on a node of its own under the feedback's home,
// seeded from the feedback's generator (never the World's): the sparks and the glow of a block, the burst
// of a struck squad member and the dust of his fall, the flying shield's trail. They only emit when told,
// where they are told, so one system serves every hit; particles stay where they were born.
#include "engine/fx/ParticleRandom.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class FxParticles {
public:
    FxParticles(engine::Node& home, engine::ParticleRandom& rng);
    /// `count` sparks flying out from `at`, coloured between `a` and `b`.
    void Sparks(engine::Vec3 at, engine::Vec4 a, engine::Vec4 b, int count);
    /// A soft white glow of `size` that fades at once (a flash).
    void Glow(engine::Vec3 at, float size);
    /// A struck squad member's burst: bright stars and bits of his tunic.
    void Burst(engine::Vec3 at);
    /// A puff of dust where a fallen figure lands.
    void Dust(engine::Vec3 at);
    /// The trail from `from` to `to`: puffs along the way, `colour` fading out.
    void Trail(engine::Vec3 from, engine::Vec3 to, engine::Vec4 colour);

private:
    engine::Ref<engine::ParticleSystem> sparks_, glow_, stars_, bits_, dust_, trail_;
};
