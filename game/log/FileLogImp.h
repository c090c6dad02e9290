#pragma once
// A logger with one file appender for the log folder, when LogHelper's folder is set; otherwise none.
#include "game/log/LogBase.h"

class FileLogImp : public LogBase {
public:
    explicit FileLogImp(std::string name) : LogBase(std::move(name)) { InitAppender(); }

protected:
    void InitAppender() override;
};
