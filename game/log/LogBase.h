#pragma once
// A logger that hands each message, as one event, to its appenders in the order they were added. The
// kinds derive from it and add their appenders in InitAppender, which construction calls last (through
// the kind's own constructor, so that a logger is complete with its appenders when it is made).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/log/IAppender.h"
#include "game/log/ILog.h"
#include "game/log/LogLevel.h"

class LogBase : public ILog {
public:
    ~LogBase() override;
    void Debug(std::string_view message) override { Append(message, LogLevel::Debug); }
    void Warning(std::string_view message) override { Append(message, LogLevel::Warning); }
    void Error(std::string_view message) override { Append(message, LogLevel::Error); }
    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<IAppender>>& appenders() const { return _appenders; }

protected:
    explicit LogBase(std::string name) : _name(std::move(name)) {}
    /// Adds the kind's appenders.
    virtual void InitAppender() = 0;
    void AddAppender(std::unique_ptr<IAppender> appender) { _appenders.push_back(std::move(appender)); }

private:
    void Append(std::string_view message, LogLevel level);
    std::string _name;
    std::vector<std::unique_ptr<IAppender>> _appenders;
};
