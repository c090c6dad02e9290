#pragma once
// The common base of Animator and ClipPlayer: while active and enabled it is
// advanced by the World's AnimationService. A disabled one holds its pose.
#include "engine/scene/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,          ///< LateUpdate, scaled time
    AnimatePhysics,  ///< each fixed step, fixed time
    UnscaledTime,    ///< LateUpdate, real time (runs while the game is frozen)
};

class AnimatedComponent : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// Moves the animation on by `dt` seconds and writes the pose (the service calls it).
    virtual void Advance(float dt) = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
