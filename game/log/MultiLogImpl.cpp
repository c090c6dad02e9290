/*
 * Fits a logger with both outputs, reading the folder just once, so setting it later adds no file
 * appender.
 */
#include "game/log/MultiLogImpl.h"

#include "game/log/ConsoleAppender.h"
#include "game/log/FileAppender.h"
#include "game/log/LogHelper.h"

void MultiLogImpl::InitAppender() {
    AddAppender(std::make_unique<ConsoleAppender>());
    if (auto folder = LogHelper::Folder()) AddAppender(std::make_unique<FileAppender>(*folder));
}
