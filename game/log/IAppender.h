#pragma once
// Where a logger's events go.
class LoggingEvent;

class IAppender {
public:
    virtual ~IAppender() = default;
    virtual void DoAppend(const LoggingEvent& loggingEvent) = 0;
};
