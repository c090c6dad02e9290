#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationService.h"
#include "engine/scene/World.h"

namespace engine {

void AnimatedComponent::Awake() {
    if (!service_) service_ = AnimationService::Install(world());
}

void AnimatedComponent::OnEnable() {
    if (!service_) service_ = AnimationService::Install(world());
    service_->Register(this);
}

void AnimatedComponent::OnDisable() {
    if (service_) service_->Unregister(this);
}

}  // namespace engine
