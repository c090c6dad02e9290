/*
 * Gives the logger its single appender, which the base then owns.
 */
#include "game/log/ConsoleLogImp.h"

#include "game/log/ConsoleAppender.h"

void ConsoleLogImp::InitAppender() { AddAppender(std::make_unique<ConsoleAppender>()); }
