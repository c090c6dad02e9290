#pragma once
// The frame service that advances every enabled Animator and ClipPlayer of a
// World: in LateUpdate (after Update, routines and delayed calls) with scaled
// time, or unscaled time for components that ask for it; in the fixed step
// only for components set to animate physics.
//
// Installing is optional: the first animated component of a World installs
// the service, and it leaves the World when the last one is gone. A program
// that wants a fixed place in the service order (and no service added while
// the World walks its services) installs it at start-up and keeps the
// returned pointer while the World lives.
#include <memory>
#include <vector>

#include "engine/scene/Service.h"

namespace engine {

class World;
class AnimatedComponent;

class AnimationService : public Service, public std::enable_shared_from_this<AnimationService> {
public:
    /// The World's service, made and added when it has none. Keep it no longer than the World.
    static std::shared_ptr<AnimationService> Install(World& world);
    /// The World's service, or nullptr.
    static AnimationService* Of(const World& world);
    ~AnimationService() override;

    void Register(AnimatedComponent* c);
    void Unregister(AnimatedComponent* c);
    /// Components currently advanced.
    int memberCount() const;

    void FixedStep(float dt) override;
    void LateUpdate(float dt, float unscaledDt) override;

private:
    struct Key {};

public:
    AnimationService(Key, World& world);

private:
    void Advance(bool fixedStep, float dt, float unscaledDt);

    World& world_;
    std::vector<AnimatedComponent*> members_;
    int walking_ = 0;  // >0 while members_ is walked: removals leave holes
    bool holes_ = false;
};

}  // namespace engine
