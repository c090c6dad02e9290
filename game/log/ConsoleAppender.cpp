/*
 * Turns a logging event into one line of text stamped with local time; the overload without a time
 * reads the clock and passes the result to the other.
 */
#include "game/log/ConsoleAppender.h"

#include "game/log/LoggingEvent.h"

std::tm ConsoleAppender::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so threads rendering at once share no static
    // buffer.
    localtime_r(&now, &local);
    return local;
}

std::string ConsoleAppender::FormatTime(const std::tm& localTime) {
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &localTime);
    return text;
}

std::string ConsoleAppender::RenderLoggingEvent(const LoggingEvent& loggingEvent) {
    return RenderLoggingEvent(loggingEvent, Now());
}

std::string ConsoleAppender::RenderLoggingEvent(const LoggingEvent& loggingEvent, const std::tm& localTime) {
    return FormatTime(localTime) + " " + loggingEvent.Message();
}
