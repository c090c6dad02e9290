#pragma once
// Routines: long actions written as C++20 coroutines and owned by a component.
//
//   Routine Blink(float seconds) {
//       co_await Wait(seconds);          // game time; stops while time scale is 0
//       co_await WaitRealtime(1.f);      // real time; goes on while time is frozen
//       co_await NextFrame();
//       co_await EndOfFrame();           // after this frame is drawn
//       co_await FixedStep();            // after the next physics step
//       co_await Other();                // starts Other on the same owner, waits for its end
//       co_await handle;                 // waits for an already started routine to end
//   }
//   StartRoutine(Blink(2.f));            // runs at once up to its first wait
//
// Who a routine belongs to:
//   - It belongs to the component it was started on (its owner): the owner's
//     StopAllRoutines, its deactivation and its destruction end it. A routine
//     awaited with `co_await Other()` is started on the awaiting routine's owner.
//   - It also runs with the component whose code it is: a member coroutine of a
//     component (or a routine whose first parameter is a component reference)
//     remembers that component, and ends when that component is destroyed,
//     whoever it was started on, so that its `this` never dangles:
//       StartRoutine(spawner->Fight());  // the controller's; ends with either
//     Only destruction ends it so; the code's component's StopAllRoutines and
//     deactivation leave routines started on other components alone. A routine
//     whose code's component is already destroyed is not started.
//   - A free function or a lambda has no such component: pass it nothing it
//     could outlive, or start it on the component it uses.
//
// Gotchas (g++ 12): a coroutine lambda's captures live in the closure, not in
// the frame, so pass state as parameters; and never co_await in the same full
// expression that creates a capturing lambda: name the lambda first.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/scene/BlockPool.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineRecord;

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedStep, Routine };

/// A weak reference to a started routine; stays valid (and reports done) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool valid() const { return record_ != nullptr; }
    /// True once the routine ended, ran to its end or was stopped.
    bool done() const;
    bool await_ready() const noexcept { return done(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        SuspendOn(h.promise().record);
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend class Routine;
    RoutineHandle(RoutineRecord* r, uint32_t gen) : record_(r), generation_(gen) {}
    void SuspendOn(RoutineRecord* waiter) const noexcept;
    RoutineRecord* record_ = nullptr;
    uint32_t generation_ = 0;
};

/// The return type of every routine. Move-only; a routine that is never
/// started is destroyed unrun.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;  // set when started
        const Component* code = nullptr;  // the component whose code this is, if any (see above)

        promise_type() noexcept = default;
        // A routine's frame comes from reused storage: a projectile's routines ask the heap for nothing.
        static void* operator new(std::size_t size) { return blockpool::Take(size); }
        static void operator delete(void* p, std::size_t size) noexcept { blockpool::Give(p, size); }
        /// A member coroutine of a component receives the component as its first argument.
        /// (remove_cvref: g++ 12 deduces Self as a reference for the implicit object argument. The test is a
        /// pointer conversion, not is_base_of, because a coroutine lambda's closure is still incomplete here.)
        template <class Self, class... Args>
        requires std::is_convertible_v < std::remove_cvref_t<Self>
        *, Component* > explicit promise_type(Self& self, Args&...) noexcept : code(&self) {}

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Awaiting an unstarted routine starts it on the awaiting routine's owner
    /// and waits until it ends (no wait when it ends at once).
    struct Awaiter {
        Routine* child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && noexcept { return Awaiter{this, {}}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : h_(h) {}
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    Handle h_;
};

/// The awaitable that every wait returns.
struct WaitFor {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled); ends on the first frame at or past it, checked after Update.
inline WaitFor Wait(double seconds) { return {WaitKind::GameTime, seconds}; }
/// Waits `seconds` of real time (unscaled).
inline WaitFor WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
/// Ends on the next frame, after Update.
inline WaitFor NextFrame() { return {WaitKind::NextFrame, 0.0}; }
/// Ends after this frame is drawn (the next frame's, if asked during that pass).
inline WaitFor EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }
/// Ends after the next physics step.
inline WaitFor FixedStep() { return {WaitKind::FixedStep, 0.0}; }

}  // namespace engine
