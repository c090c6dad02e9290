/*
 * Keeps each enabled component in its World's AnimationService, which is created on first need and
 * is only looked up, not created, on disabling.
 */
#include "engine/anim/AnimatedComponent.h"

#include "engine/anim/AnimationService.h"
#include "engine/scene/World.h"

namespace engine {

void AnimatedComponent::Awake() { world().GetOrAddService<AnimationService>(world()); }

void AnimatedComponent::OnEnable() { world().GetOrAddService<AnimationService>(world()).Register(this); }

void AnimatedComponent::OnDisable() {
    if (AnimationService* service = AnimationService::Of(world())) service->Unregister(this);
}

}  // namespace engine
