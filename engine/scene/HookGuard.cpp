/*
 * Turns the exception being handled into a log line naming the hook and the component or service
 * type it came from. The log functions are called from the catch blocks of GuardHook and
 * GuardService, and CurrentExceptionText rethrows to reach the exception, so one must be active.
 */
#include "engine/scene/HookGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Service.h"

namespace engine {

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && readable ? readable : type.name();
    // The demangler allocates with malloc; after a failure the pointer is null, which free
    // accepts.
    std::free(readable);
    return out;
}
}  // namespace

const char* CurrentExceptionText() noexcept {
    try {
        // With no exception being handled, this bare throw would end the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void LogHookException(const Component& component, const char* hook) noexcept {
    try {
        const char* what = CurrentExceptionText();
        LogError(hook, " of ", TypeName(typeid(component)), " on '", component.node().Path(),
                 "' ended by an exception: ", what);
    } catch (...) {  // out of memory while logging: the call is ended all the same
    }
}

void LogServiceException(const Service& service, const char* hook) noexcept {
    try {
        const char* what = CurrentExceptionText();
        LogError(hook, " of the service ", TypeName(typeid(service)), " ended by an exception: ", what);
    } catch (...) {
    }
}

}  // namespace engine
