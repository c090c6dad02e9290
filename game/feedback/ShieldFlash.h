#pragma once
// A shield lights up for a moment when it blocks: each of its renderers draws a brightened copy of its
// material that fades back, then its own material again (unless something else gave it another meanwhile).
// Only what is drawn changes: the shield's node, collider and shared materials stay as they are.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class Node;
}  // namespace engine

class ShieldFlash {
public:
    /// Lights `shield` and everything below it for `seconds` (real time).
    void Start(engine::Node& shield, float seconds);
    void Advance(float unscaledDt);
    /// Every renderer gets its own material back now.
    void End();
    bool lit() const { return !lit_.empty(); }

private:
    struct Lit {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialPtr original, flash;
    };
    std::vector<Lit> lit_;
    float seconds_ = 0.f, age_ = 0.f;
};
