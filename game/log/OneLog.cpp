/*
 * Finds or makes loggers by name under one mutex. The getters pass a readable type name and a kind
 * to Get, which builds the logger on a miss. The map owns the loggers through pointers and nothing
 * here removes them, so returned references stay good while it grows.
 */
#include "game/log/OneLog.h"

#include <cxxabi.h>

#include <cstdlib>

#include "game/log/ConsoleLogImp.h"
#include "game/log/FileLogImp.h"
#include "game/log/MultiLogImpl.h"

std::mutex OneLog::mutex_;
std::unordered_map<std::string, std::unique_ptr<ILog>> OneLog::wrapLogger;

std::string OneLog::TypeName(const std::type_info& type) {
    int status = 0;
    // The result comes from malloc and must go back through free. On failure it is null, the raw
    // name serves, and free(nullptr) does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

ILog& OneLog::Get(const std::string& name, Kind kind) {
    // Held during construction too, so two threads asking for one name cannot both build its
    // logger.
    std::lock_guard lock(mutex_);
    auto it = wrapLogger.find(name);
    if (it != wrapLogger.end()) return *it->second;
    std::unique_ptr<ILog> made;
    switch (kind) {
        case Kind::Console:
            made = std::make_unique<ConsoleLogImp>(name);
            break;
        case Kind::File:
            made = std::make_unique<FileLogImp>(name);
            break;
        case Kind::Multi:
            made = std::make_unique<MultiLogImpl>(name);
            break;
    }
    // Taken before the move below, which leaves `made` null.
    ILog& logger = *made;
    wrapLogger.emplace(name, std::move(made));
    return logger;
}

ILog& OneLog::DefaultLog() { return Get(TypeName(typeid(OneLog)), Kind::Multi); }
