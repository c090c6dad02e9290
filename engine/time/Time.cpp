#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

void LogRefusedTimeSetting(const char* name, double value, double least, double most) {
    LogError("time: ", name, " = ", value, " refused (it takes ", least, " to ", most, "); it stays as it was");
}

void Time::BeginFrame(float realDt) {
    if (!std::isfinite(realDt)) {
        // A broken clock would make every later time NaN or infinite and the fixed steps endless.
        if (!reportedBadFrameTime_)
            LogError("time: a frame time of ", realDt, " s counts as 0 (said once; later ones are counted alike)");
        reportedBadFrameTime_ = true;
        realDt = 0.f;
    }
    if (realDt < 0.f) realDt = 0.f;
    ++frameCount_;
    stepsThisFrame_ = 0;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    deltaTime_ = std::min(realDt, maximumDeltaTime.value()) * timeScale;
    time_ += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    if (fixedTime_ + fixedDeltaTime > time_ + 1e-7) return false;
    if (stepsThisFrame_ >= maximumFixedSteps) {
        fixedTime_ = time_;  // drops the steps still due
        return false;
    }
    ++stepsThisFrame_;
    fixedTime_ += fixedDeltaTime;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

}  // namespace engine
