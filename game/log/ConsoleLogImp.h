#pragma once
// A logger with one console appender.
#include "game/log/LogBase.h"

class ConsoleLogImp : public LogBase {
public:
    explicit ConsoleLogImp(std::string name) : LogBase(std::move(name)) { InitAppender(); }

protected:
    void InitAppender() override;
};
