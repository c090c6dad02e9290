#pragma once
// The logging façade: a cache of loggers by name (a type's full name) that only grows, and a default
// logger. Its own three logging operations do nothing. The first getter to make a logger for a name
// decides its kind: later getters of another kind return that same logger.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "game/log/ILog.h"

class OneLog {
public:
    OneLog() = delete;

    static void Debug(std::string_view) {}
    static void Warning(std::string_view) {}
    static void Error(std::string_view) {}

    template <class T>
    static ILog& GetConsoleLog() {
        return Get(TypeName(typeid(T)), Kind::Console);
    }
    template <class T>
    static ILog& GetFileLog() {
        return Get(TypeName(typeid(T)), Kind::File);
    }
    template <class T>
    static ILog& GetMultiLog() {
        return Get(TypeName(typeid(T)), Kind::Multi);
    }
    /// The logger named "OneLog", a multi logger unless another getter made it first.
    static ILog& DefaultLog();

    /// A type's full name as written in code ("GameManager", "engine::World").
    static std::string TypeName(const std::type_info& type);

private:
    enum class Kind { Console, File, Multi };
    static ILog& Get(const std::string& name, Kind kind);
    static std::mutex mutex_;  // guards wrapLogger, for every getter
    static std::unordered_map<std::string, std::unique_ptr<ILog>> wrapLogger;
};
