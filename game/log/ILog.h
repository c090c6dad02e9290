/*
 * Lets callers log at three severities without knowing which appenders stand behind.
 */
#pragma once
// A named logger.
#include <string_view>

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Debug(std::string_view message) = 0;
    virtual void Warning(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
};
