/*
 * Walks the registered components and advances those whose update mode fits the current phase,
 * fixed step or late update. Event handlers may register or unregister components meanwhile, so
 * entries keep their index during a walk and emptied ones are dropped when it ends.
 */
#include "engine/anim/AnimationService.h"

#include <algorithm>

#include "engine/anim/AnimatedComponent.h"
#include "engine/scene/World.h"

namespace engine {

AnimationService* AnimationService::Of(const World& world) { return world.GetService<AnimationService>(); }

AnimationService::AnimationService(World& world) : world_(world) {}

void AnimationService::Register(AnimatedComponent* c) {
    // Registering twice has no effect, so a component is advanced once per walk.
    if (std::find(members_.begin(), members_.end(), c) == members_.end()) members_.push_back(c);
}

void AnimationService::Unregister(AnimatedComponent* c) {
    auto at = std::find(members_.begin(), members_.end(), c);
    if (at == members_.end()) return;
    if (walking_ > 0) {
        *at = nullptr;  // an event handler disabled a component mid-walk
        holes_ = true;
    } else {
        members_.erase(at);
    }
}

int AnimationService::memberCount() const {
    return static_cast<int>(std::count_if(members_.begin(), members_.end(), [](auto* c) { return c != nullptr; }));
}

void AnimationService::FixedStep(float dt) { Advance(true, dt, dt); }

void AnimationService::LateUpdate(float dt, float unscaledDt) { Advance(false, dt, unscaledDt); }

void AnimationService::Advance(bool fixedStep, float dt, float unscaledDt) {
    ++walking_;
    // Components registered by event handlers during the walk start next time.
    const size_t count = members_.size();
    // Goes by index, as a registration during the walk can move the vector's storage.
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = members_[i];
        if (!c || c->destroyed()) continue;
        const bool physics = c->updateMode == AnimatorUpdateMode::AnimatePhysics;
        if (physics != fixedStep) continue;
        c->Advance(c->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    }
    // Walks can nest, so the outermost one alone removes the holes; an inner one would shift
    // entries under it.
    if (--walking_ == 0 && holes_) {
        std::erase(members_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
