#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDt) {
    if (realDt < 0.f) realDt = 0.f;
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    float scale = std::max(timeScale, 0.f);
    deltaTime_ = std::min(realDt, maximumDeltaTime) * scale;
    time_ += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    if (fixedTime_ + fixedDeltaTime > time_ + 1e-7) return false;
    fixedTime_ += fixedDeltaTime;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
