#pragma once
// The file appender for a log folder: renders "yyyy-MM-dd HH:mm:ss [Level] message\r\n" and offers the
// file operations, each of which turns a file-system failure into false with the failure's text on
// standard output. Its append writes nothing.
#include <ctime>
#include <string>

#include "game/log/IAppender.h"

class FileAppender : public IAppender {
public:
    explicit FileAppender(std::string folder) : _folder(std::move(folder)) {}
    void DoAppend(const LoggingEvent&) override {}
    const std::string& folder() const { return _folder; }

    /// The file line at the current local time.
    static std::string RenderLoggingEvent(const LoggingEvent& loggingEvent);
    /// The file line at `localTime`.
    static std::string RenderLoggingEvent(const LoggingEvent& loggingEvent, const std::tm& localTime);
    /// True when the folder exists or was made (with its parents).
    static bool CreateFolderIfNeed(const std::string& dir);
    /// True when the file exists or was made empty; false for a folder or anything else that is not a file.
    static bool CreateFileIfNeed(const std::string& filepath);
    /// Appends `message` as UTF-8 text, making the file if needed.
    static bool Write2File(const std::string& filepath, const std::string& message);

private:
    std::string _folder;
};
