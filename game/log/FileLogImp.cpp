/*
 * Copies the log folder into the appender at construction; later changes do not reach it.
 */
#include "game/log/FileLogImp.h"

#include "game/log/FileAppender.h"
#include "game/log/LogHelper.h"

void FileLogImp::InitAppender() {
    if (auto folder = LogHelper::Folder()) AddAppender(std::make_unique<FileAppender>(*folder));
}
