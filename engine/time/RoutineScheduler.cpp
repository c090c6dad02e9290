/*
 * Runs routines from pooled records that are resumed in passes over active_. Start ties a
 * coroutine to a record and runs it to its first wait; the awaiters write the wait into the
 * record, and RunPass resumes those that Ready accepts. Finish destroys the frame and raises the
 * record's generation, which is how handles and waiters notice the end even after the record is
 * reused. While inPass_ is set, ended records stay in active_, and Compact recycles them once no
 * walk is under way.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Slack for rounding: ten additions of 0.1 give 0.9999999999999999, which still ends a wait until
// 1.0.
constexpr double kTimeEpsilon = 1e-6;
}

// [SECTION] Routine and its awaiters

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Destroys only a frame that was never started, since Start takes the handle out through
    // Release.
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // The coroutine calls this from inside its handler, so a bare throw raises the current
        // exception again to read its text. The routine then reaches its final suspend and counts
        // as having run to its end, so its waiters wake.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = record && record->owner ? record->owner->node().Path() : "?";
    LogError("routine on '", owner, "' ended by an exception: ", what);
}

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineRecord* p = parent.promise().record;
    started = p->scheduler->Start(p->owner, std::move(*child));
    // Also true when Start refused the child and returned an empty handle.
    if (started.done()) return false;  // ended at once: carry on without a wait
    started.SuspendOn(p);
    return true;
}

void WaitFor::await_suspend(Routine::Handle h) const noexcept {
    RoutineRecord& r = *h.promise().record;
    const Time& t = r.scheduler->time_;
    r.kind = kind;
    r.frame = t.frameCount();
    r.fixedCount = t.fixedStepCount();
    if (kind == WaitKind::GameTime) r.until = t.time() + seconds;
    if (kind == WaitKind::RealTime) r.until = t.unscaledTime() + seconds;
    // Asked during the end-of-frame pass of frame 10, the wait is for frame 11; asked earlier in
    // frame 10, it ends in that frame.
    if (kind == WaitKind::EndOfFrame && r.scheduler->inEndOfFramePass()) r.frame += 1;
}

bool RoutineHandle::done() const {
    // An empty handle counts as done, so awaiting it does not wait.
    return record_ == nullptr || record_->generation != generation_;
}

void RoutineHandle::SuspendOn(RoutineRecord* waiter) const noexcept {
    waiter->kind = WaitKind::Routine;
    waiter->waitingOn = record_;
    waiter->waitingGeneration = generation_;
}

// [SECTION] scheduler

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const Component* code = h.promise().code;
    if (code && code->destroyed()) {
        LogWarning("routine not started: the component whose code it is, on '", code->node().Path(), "', is destroyed");
        h.destroy();
        return {};
    }
    RoutineRecord* r;
    if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
    } else {
        // Handles, promises and active_ keep pointers to records, so pool_ must not move its
        // elements when it grows.
        r = &pool_.emplace_back();
    }
    // The generation survives the reset; starting again from 0 could make old handles match the
    // new routine.
    uint32_t gen = r->generation;
    *r = RoutineRecord{};
    r->generation = gen;
    r->h = h;
    r->owner = owner;
    r->code = code;
    r->scheduler = this;
    r->live = true;
    // Must be set before Resume, because the awaiters reach their record through the promise.
    h.promise().record = r;
    active_.push_back(r);
    RoutineHandle handle(r, gen);
    Resume(*r);
    return handle;
}

bool RoutineScheduler::Ready(const RoutineRecord& r, Pass pass) const {
    if (!r.live || r.running || r.stopRequested) return false;
    const long long frame = time_.frameCount();
    switch (r.kind) {
        case WaitKind::FixedStep: return pass == Pass::Fixed && time_.fixedStepCount() > r.fixedCount;
        case WaitKind::EndOfFrame: return pass == Pass::EndOfFrame && frame >= r.frame;
        case WaitKind::NextFrame: return pass == Pass::Frame && frame > r.frame;
        case WaitKind::GameTime:
            // The frame test makes even a wait of 0 seconds last until a later frame.
            return pass == Pass::Frame && frame > r.frame && time_.time() + kTimeEpsilon >= r.until;
        case WaitKind::RealTime:
            return pass == Pass::Frame && frame > r.frame && time_.unscaledTime() + kTimeEpsilon >= r.until;
        case WaitKind::Routine:
            // Lets a waiter go on when the awaited routine was stopped, as Finish wakes waiters
            // directly only after a run to the end.
            return pass == Pass::Frame && r.waitingOn->generation != r.waitingGeneration;
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    r.kind = WaitKind::None;
    r.running = true;
    r.h.resume();
    r.running = false;
    // Tested before stopRequested, so a routine that reaches its end after a stop request still
    // wakes its waiters.
    if (r.h.done()) {
        Finish(r, true);
    } else if (r.stopRequested) {
        Finish(r, false);
    }
}

void RoutineScheduler::Finish(RoutineRecord& r, bool ranToEnd) {
    uint32_t gen = r.generation;
    // Marked dead before the frame is destroyed, so a destructor that stops this routine again
    // finds nothing to do.
    r.live = false;
    r.generation = gen + 1;
    Routine::Handle h = r.h;
    r.h = nullptr;
    needsCompact_ = true;
    h.destroy();  // locals' destructors may start or stop other routines
    if (ranToEnd) WakeWaitersOf(r, gen);
    if (!inPass_) Compact();
}

void RoutineScheduler::WakeWaitersOf(RoutineRecord& r, uint32_t generation) {
    // Index loop: resuming a waiter may start new routines and grow active_.
    bool wasInPass = inPass_;
    // Keeps Compact from shifting active_ under the index. The old value is restored because walks
    // can nest.
    inPass_ = true;
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineRecord* w = active_[i];
        if (w->live && !w->running && !w->stopRequested && w->kind == WaitKind::Routine && w->waitingOn == &r &&
            w->waitingGeneration == generation)
            Resume(*w);
    }
    inPass_ = wasInPass;
}

void RoutineScheduler::StopRecord(RoutineRecord& r) {
    if (!r.live) return;
    // A coroutine may be destroyed only while suspended, so Resume carries out the stop once
    // control returns to it.
    if (r.running) {
        r.stopRequested = true;  // ended when it next suspends
        return;
    }
    Finish(r, false);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.done()) StopRecord(*handle.record_);
}

void RoutineScheduler::StopAll(const Component* owner) {
    bool wasInPass = inPass_;
    inPass_ = true;  // keep active_ stable while we walk it
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i]->owner == owner) StopRecord(*active_[i]);
    inPass_ = wasInPass;
    if (!inPass_) Compact();
}

void RoutineScheduler::StopAllOf(const Component* c) {
    bool wasInPass = inPass_;
    inPass_ = true;
    // Matching the code as well ends routines started on other components that still use this one.
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i]->owner == c || active_[i]->code == c) StopRecord(*active_[i]);
    inPass_ = wasInPass;
    if (!inPass_) Compact();
}

void RoutineScheduler::StopEverything() {
    bool wasInPass = inPass_;
    inPass_ = true;
    // The size is read again on each turn, so a routine started by a destructor meanwhile is
    // stopped too.
    for (size_t i = 0; i < active_.size(); ++i) StopRecord(*active_[i]);
    inPass_ = wasInPass;
    if (!inPass_) Compact();
}

void RoutineScheduler::RunPass(Pass pass) {
    bool wasInPass = inPass_;
    Pass wasPass = pass_;
    inPass_ = true;
    pass_ = pass;
    // Routines started during the pass were already run to their first wait;
    // the frame rules in Ready keep them from running twice in one frame.
    for (size_t i = 0; i < active_.size(); ++i) {
        RoutineRecord* r = active_[i];
        // Start appends and Compact keeps the order, so routines resume in the order they were
        // started.
        if (Ready(*r, pass)) Resume(*r);
    }
    inPass_ = wasInPass;
    pass_ = wasPass;
    if (!inPass_) Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // In place, keeping the order (std::stable_partition would take a buffer from the heap).
    size_t kept = 0;
    // Records reach free_ only as they leave active_; reusing one earlier would list it twice.
    // With A live, B ended and C live, active_ becomes A, C and B is free.
    for (RoutineRecord* r : active_) {
        if (r->live)
            active_[kept++] = r;
        else
            free_.push_back(r);
    }
    active_.resize(kept);
}

int RoutineScheduler::activeCount() const {
    int n = 0;
    // Ended records can remain listed until Compact, so the list's size would count too many.
    for (auto* r : active_) n += r->live ? 1 : 0;
    return n;
}

}  // namespace engine
