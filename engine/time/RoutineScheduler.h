#pragma once
// Runs the routines of one World: starts them, resumes them in the frame's
// routine passes when what they wait for has come, and ends them.
#include <deque>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Time;

struct RoutineRecord {
    Routine::Handle h;
    Component* owner = nullptr;
    const Component* code = nullptr;  // the component whose member the routine is, if any
    RoutineScheduler* scheduler = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0.0;             // GameTime / RealTime deadline
    long long frame = 0;            // frame of the wait's start (EndOfFrame: frame to end on)
    long long fixedCount = 0;       // fixed-step count at the wait's start
    RoutineRecord* waitingOn = nullptr;
    uint32_t waitingGeneration = 0;
    uint32_t generation = 1;        // bumped when the routine ends; handles compare it
    bool live = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    enum class Pass { Fixed, Frame, EndOfFrame };

    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine, runs it up to its first wait, and returns its handle.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    /// Ends the routines started on `owner`.
    void StopAll(const Component* owner);
    /// Ends the routines started on `c` and those whose code is `c`'s (when it is destroyed).
    void StopAllOf(const Component* c);
    void StopEverything();
    /// Resumes every routine whose wait has ended for this pass.
    void RunPass(Pass pass);
    /// Number of routines that have not ended.
    int activeCount() const;
    const Time& time() const { return time_; }
    bool inEndOfFramePass() const { return pass_ == Pass::EndOfFrame && inPass_; }

private:
    friend struct WaitFor;
    friend class RoutineHandle;
    bool Ready(const RoutineRecord& r, Pass pass) const;
    void Resume(RoutineRecord& r);
    void Finish(RoutineRecord& r, bool ranToEnd);
    void WakeWaitersOf(RoutineRecord& r, uint32_t generation);
    void StopRecord(RoutineRecord& r);
    void Compact();

    const Time& time_;
    std::deque<RoutineRecord> pool_;  // stable addresses
    std::vector<RoutineRecord*> free_;
    std::vector<RoutineRecord*> active_;
    Pass pass_ = Pass::Frame;
    bool inPass_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
