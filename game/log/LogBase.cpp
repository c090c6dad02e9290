/*
 * Builds one event per message and shows that same object to each appender in turn.
 */
#include "game/log/LogBase.h"

#include "game/log/LoggingEvent.h"

LogBase::~LogBase() = default;

void LogBase::Append(std::string_view message, LogLevel level) {
    LoggingEvent event(_name, std::string(message), level);
    for (auto& appender : _appenders) appender->DoAppend(event);
}
