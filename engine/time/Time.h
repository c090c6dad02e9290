#pragma once
// The clocks of one World. Game time is scaled by timeScale; real time is not.
// World::Frame advances them; everything else only reads them.
//
// The settings refuse values that would stall the frame (see TimeSetting): a
// time scale that is not a number, infinite or negative, a fixed step of 0.
// A frame time that is not a finite number, or negative, counts as no time.
#include "engine/time/TimeSetting.h"

namespace engine {

class Time {
public:
    /// Game seconds of this frame (the fixed step inside FixedUpdate and physics).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    /// Real seconds of this frame.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game seconds since the world began (the fixed clock inside fixed steps).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Real seconds since the world began.
    double unscaledTime() const { return unscaledTime_; }
    /// Game seconds covered by fixed steps so far (dropped steps count as covered).
    double fixedTime() const { return fixedTime_; }
    /// 1 by default; 0 freezes game time, fixed steps and delayed calls. 0 to 100.
    TimeSetting<float> timeScale{"timeScale", 1.f, 0.f, 100.f};
    /// The physics step, 0.02 s; fixed steps are taken from scaled time. 0.0001 to 10 s.
    TimeSetting<float> fixedDeltaTime{"fixedDeltaTime", 0.02f, 0.0001f, 10.f};
    /// A frame longer than this (real seconds) counts as this long in game time,
    /// so a stall is never replayed as a burst of steps. 0.0001 to 10 s.
    TimeSetting<float> maximumDeltaTime{"maximumDeltaTime", 0.1f, 0.0001f, 10.f};
    /// The most fixed steps one frame runs; the steps still due after them are
    /// dropped, so a slow frame cannot snowball into slower ones. 1 to 1000.
    TimeSetting<int> maximumFixedSteps{"maximumFixedSteps", 8, 1, 1000};
    /// The number of the frame being run; the first frame is 1.
    long long frameCount() const { return frameCount_; }
    /// How many fixed steps have run.
    long long fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    void BeginFrame(float realDt);
    /// Takes one fixed step out of the accumulator; false when none is due,
    /// or when this frame has run its maximum (the rest is then dropped).
    bool NextFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    long long frameCount_ = 0;
    long long fixedStepCount_ = 0;
    int stepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    bool reportedBadFrameTime_ = false;
};

}  // namespace engine
