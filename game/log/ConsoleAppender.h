#pragma once
// The console appender: renders "yyyy-MM-dd HH:mm:ss message". Its append writes nothing.
#include <ctime>
#include <string>

#include "game/log/IAppender.h"

class ConsoleAppender : public IAppender {
public:
    void DoAppend(const LoggingEvent&) override {}
    /// The console line at the current local time.
    static std::string RenderLoggingEvent(const LoggingEvent& loggingEvent);
    /// The console line at `localTime`.
    static std::string RenderLoggingEvent(const LoggingEvent& loggingEvent, const std::tm& localTime);
    /// "yyyy-MM-dd HH:mm:ss", 24-hour, zero-padded.
    static std::string FormatTime(const std::tm& localTime);
    /// The current local time.
    static std::tm Now();
};
