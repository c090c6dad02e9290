#pragma once
// Levels of the logging framework; their names appear in file lines.
#include <cstdint>

enum class LogLevel : int32_t { Debug = 0, Warning = 1, Error = 2 };

/// "Debug", "Warning" or "Error".
inline const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "Debug";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Debug";
}
