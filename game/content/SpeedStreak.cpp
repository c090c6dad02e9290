#include "game/content/SpeedStreak.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace {
// The physics steps at its own rate, so a frame may find the node where the last one left it: it has
// stopped only once it has stayed put this long.
constexpr float kAtRest = 0.1f;
constexpr float kShortest = 0.02f;  // scene units: shorter is not drawn
}  // namespace

void SpeedStreak::Awake() {
    renderer_ = node().GetComponent<engine::MeshRenderer>();
    if (renderer_) renderer_->SetEnabled(false);
}

void SpeedStreak::OnEnable() {
    last_ = node().position();
    sinceMove_ = 0.f;
    speed_ = 0.f;
}

void SpeedStreak::Update() {
    const float dt = time().deltaTime();
    if (dt <= 0.f) return;
    const engine::Vec3 at = node().position();
    sinceMove_ += dt;
    if (at != last_) {
        speed_ = glm::length(at - last_) / sinceMove_;
        last_ = at;
        sinceMove_ = 0.f;
    } else if (sinceMove_ > kAtRest) {
        speed_ = 0.f;
    }
    const float length = std::min(speed_ * seconds, longest);
    node().localScale.x = std::max(length, kShortest);
    if (renderer_) renderer_->SetEnabled(length >= kShortest);
}
