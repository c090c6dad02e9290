#pragma once
// The frame service that advances every enabled Animator and ClipPlayer of a
// World: in LateUpdate (after Update, routines and delayed calls) with scaled
// time, or unscaled time for components that ask for it; in the fixed step
// only for components set to animate physics.
//
// Adding it is optional: the first animated component of a World adds it
// (World::GetOrAddService). A program that wants a fixed place in the service
// order (and no service added while the World walks its services) adds it at
// start-up.
#include <vector>

#include "engine/scene/Service.h"

namespace engine {

class World;
class AnimatedComponent;

class AnimationService : public Service {
public:
    explicit AnimationService(World& world);
    /// The World's service, or nullptr.
    static AnimationService* Of(const World& world);

    void Register(AnimatedComponent* c);
    void Unregister(AnimatedComponent* c);
    /// Components currently advanced.
    int memberCount() const;

    void FixedStep(float dt) override;
    void LateUpdate(float dt, float unscaledDt) override;

private:
    void Advance(bool fixedStep, float dt, float unscaledDt);

    World& world_;
    std::vector<AnimatedComponent*> members_;
    int walking_ = 0;  // >0 while members_ is walked: removals leave holes
    bool holes_ = false;
};

}  // namespace engine
