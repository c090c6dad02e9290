#pragma once
// A development aid that takes no part in play: it draws a fixed dotted line through `points` with the throw
// line's technique (one still particle per dot, in the particle effect on its node), 0.1 apart, on its first
// frame and again whenever its object is clicked (a press of the primary button or a finger over one of its
// node's colliders, seen from the main camera).
#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

class Test_ : public engine::Component {
public:
    static constexpr float kSpacing = 0.1f;

    /// The line's corners, world positions (scene).
    std::vector<engine::Vec3> points;
    engine::Vec4 color{1.f, 0.f, 0.f, 1.f};
    float size = 0.06f;
    engine::Ref<engine::ParticleSystem> effect;  ///< the effect on this node, found on the first frame
    int drawn = 0;                               ///< times the line has been drawn

    /// Draws the dots of `points` again.
    void Draw();

    void Start() override;
    void Update() override;

private:
    /// Whether a press this frame lands on one of this node's colliders.
    bool Clicked() const;
    std::vector<engine::Vec3> dots_;
    std::vector<engine::Particle> buffer_;
};
