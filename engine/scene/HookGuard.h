#pragma once
// Guards for the calls the engine makes into game code (component hooks,
// delayed calls, contact hooks, services' frame hooks). An exception ends only
// the call that threw: it is logged with the component's node path (or the
// service's type) and the frame goes on, as a routine's exception ends only
// that routine. Nothing is built on the happy path.
#include <utility>

namespace engine {

class Component;
class Service;

/// Logs the exception being handled as the end of `hook` on `component`.
void LogHookException(const Component& component, const char* hook) noexcept;
/// Logs the exception being handled as the end of a service's `hook`.
void LogServiceException(const Service& service, const char* hook) noexcept;

/// Runs `call`, a hook of `component`; what it throws is logged and goes no further.
template <class F>
void GuardHook(const Component& component, const char* hook, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (...) {
        LogHookException(component, hook);
    }
}

/// Runs `call`, a frame hook of `service`; what it throws is logged and goes no further.
template <class F>
void GuardService(const Service& service, const char* hook, F&& call) noexcept {
    try {
        std::forward<F>(call)();
    } catch (...) {
        LogServiceException(service, hook);
    }
}

/// What the exception being handled says ("unknown exception" for a non-standard one).
const char* CurrentExceptionText() noexcept;

}  // namespace engine
