/*
 * Renders events as file lines and does the disk work for them: making a folder, making an empty
 * file, appending text. The three operations fail in the same way, with a printed line and a false
 * result. None calls another, so a missing folder must be made before a file in it is written.
 */
#include "game/log/FileAppender.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/log/ConsoleAppender.h"
#include "game/log/LoggingEvent.h"

namespace fs = std::filesystem;

namespace {

// Always returns false, so that a caller can report and leave in one statement.
bool Failed(const std::string& what) {
    std::fprintf(stdout, "%s\n", what.c_str());
    std::fflush(stdout);
    return false;
}

}  // namespace

std::string FileAppender::RenderLoggingEvent(const LoggingEvent& loggingEvent) {
    return RenderLoggingEvent(loggingEvent, ConsoleAppender::Now());
}

std::string FileAppender::RenderLoggingEvent(const LoggingEvent& loggingEvent, const std::tm& localTime) {
    return ConsoleAppender::FormatTime(localTime) + " [" + LogLevelName(loggingEvent.Level()) + "] " +
           loggingEvent.Message() + "\r\n";
}

bool FileAppender::CreateFolderIfNeed(const std::string& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::create_directories(dir, ec);
    // The second test covers a path that gave no error and still is no folder; `ec` is then clear
    // and the fixed text is printed.
    if (ec || !fs::is_directory(dir))
        return Failed("CreateFolderIfNeed " + dir + ": " + (ec ? ec.message() : "not a folder"));
    return true;
}

bool FileAppender::CreateFileIfNeed(const std::string& filepath) {
    std::error_code ec;
    fs::file_status status = fs::status(filepath, ec);
    if (fs::is_regular_file(status)) return true;
    // A folder (or a device) of that name is no file to append to, and none can be made in its place.
    if (fs::exists(status)) return Failed("CreateFileIfNeed " + filepath + ": exists and is not a file");
    // Opening for output makes the empty file. It would also empty one that has content, so
    // existing files must have returned above.
    std::ofstream file(filepath, std::ios::binary);
    if (!file) return Failed("CreateFileIfNeed " + filepath + ": " + std::strerror(errno));
    return true;
}

bool FileAppender::Write2File(const std::string& filepath, const std::string& message) {
    std::ofstream file(filepath, std::ios::binary | std::ios::app);
    if (!file) return Failed("Write2File " + filepath + ": " + std::strerror(errno));
    file.write(message.data(), static_cast<std::streamsize>(message.size()));
    // Flushed before the test, so that a failure to write buffered bytes shows here and not unseen
    // in the destructor.
    file.flush();
    if (!file) return Failed("Write2File " + filepath + ": " + std::strerror(errno));
    return true;
}
