#pragma once
// A dotted line drawn as still particles of one effect, one particle per dot: the throw line's technique,
// shared by DrawLine and the development component Test_. Allocates nothing once the effect's buffer and
// the caller's lists have grown to the most dots drawn.
#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/math/Math.h"

namespace engine {
class ParticleSystem;
}

class DotCloud {
public:
    DotCloud() = delete;
    /// Appends the dots of the segment from `a` to `b`, `spacing` apart from `a` on: the integer part of
    /// |b - a| / spacing of them, `b` itself never (it is the next segment's first dot).
    static void AddSegment(engine::Vec3 a, engine::Vec3 b, float spacing, std::vector<engine::Vec3>& dots);
    /// Makes `effect` hold exactly one still particle per dot (speed 0, lifetime 1000 s) of `color` and
    /// `size`, the dots being world points; `buffer` is the caller's particle scratch.
    static void Show(engine::ParticleSystem& effect, const std::vector<engine::Vec3>& dots, engine::Vec4 color,
                     float size, std::vector<engine::Particle>& buffer);
};
