#pragma once
// A logger with a console appender and, when LogHelper's folder is set, a file appender after it.
#include "game/log/LogBase.h"

class MultiLogImpl : public LogBase {
public:
    explicit MultiLogImpl(std::string name) : LogBase(std::move(name)) { InitAppender(); }

protected:
    void InitAppender() override;
};
