#pragma once
// One message on its way from a logger to its appenders. Immutable.
#include <string>

#include "game/log/LogLevel.h"

class LoggingEvent {
public:
    LoggingEvent(std::string name, std::string message, LogLevel level)
        : _name(std::move(name)), _message(std::move(message)), _level(level) {}
    const std::string& Name() const { return _name; }
    const std::string& Message() const { return _message; }
    LogLevel Level() const { return _level; }

private:
    std::string _name;
    std::string _message;
    LogLevel _level;
};
