#pragma once
// What the renderer reads of a particle effect: its live particles. The
// particle system implements this; the renderer draws each particle as a
// camera-facing quad of its size and colour.
#include <span>

#include "engine/math/Math.h"

namespace engine {

class Node;

struct Particle {
    Vec3 position{0.f};   ///< world space, or the effect node's space when !worldSpace()
    Vec3 velocity{0.f};   ///< units per second
    Vec4 color{1.f};      ///< straight alpha
    float size = 0.1f;    ///< quad edge, scene units
    float lifetime = 1.f; ///< seconds it lives in all
    float age = 0.f;      ///< seconds it has lived
    Vec4 startColor{1.f}; ///< colour at birth; colour over lifetime scales it into `color`
    float startSize = 0.1f; ///< size at birth; size over lifetime scales it into `size`
};

class ParticleView {
public:
    virtual ~ParticleView() = default;
    virtual std::span<const Particle> particleBuffer() const = 0;
    /// True when positions are in world space; else in the space of viewNode().
    virtual bool worldSpace() const = 0;
    virtual const Node& viewNode() const = 0;
    /// Additive blending for glowing effects (fire, sparks); alpha blending otherwise.
    virtual bool additive() const { return false; }
};

}  // namespace engine
