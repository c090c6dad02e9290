#pragma once
// The engine's debug log. Every line goes into an in-memory ring of recent lines (the on-screen viewer shows
// them) and, once a folder is given, into a rotated log file; lines written before that are kept and written
// first. Standard error shows only the lines meant for the person running the program (no display, no
// sound, progress not saved, a bad file at start-up...), unless asked for every line.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogFile.h"

namespace engine {

enum class LogSeverity { Info, Warning, Error };

/// Who a line is for: the developer (the log file and the viewer) or the user too (also standard error).
enum class LogAudience { Developer, User };

struct LogLine {
    LogSeverity severity;
    std::string text;
    LogAudience audience = LogAudience::Developer;
};

class Log {
public:
    /// What standard error shows: nothing, the user's lines (the default) or every line.
    enum class Echo { None, User, All };

    static void Write(LogSeverity severity, std::string_view text, LogAudience audience = LogAudience::Developer);
    /// The most recent lines, oldest first (at most kRingSize).
    static std::vector<LogLine> Recent();
    /// Number of lines written since start (or the last Clear).
    static long long count();
    /// Forgets the recent lines and those waiting for a file.
    static void Clear();
    static void SetEcho(Echo echo);
    /// Standard error as by default (true) or silent (tests switch it off to keep output short).
    static void SetEcho(bool echo) { SetEcho(echo ? Echo::User : Echo::None); }

    /// From now on every line also goes to `folder`/`fileName` (rotated as LogFile says), the lines written
    /// so far first. When the file cannot be opened the user is told, and the log stays in memory.
    static bool WriteToFolder(const std::filesystem::path& folder, const std::string& fileName,
                              LogFile::Limits limits = {});
    /// The file lines go to (empty when none).
    static std::filesystem::path filePath();
    /// Stops writing to the file; later lines wait for the next WriteToFolder again.
    static void CloseFile();

    static constexpr size_t kRingSize = 256;
    /// Lines kept for the file until it is opened; beyond this the oldest go.
    static constexpr size_t kWaitingLines = 1024;
};

template <class... Args>
std::string Concat(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// The developer's lines: what the program does and what went wrong inside it.
template <class... Args>
void LogInfo(Args&&... args) { Log::Write(LogSeverity::Info, Concat(std::forward<Args>(args)...)); }
template <class... Args>
void LogWarning(Args&&... args) { Log::Write(LogSeverity::Warning, Concat(std::forward<Args>(args)...)); }
template <class... Args>
void LogError(Args&&... args) { Log::Write(LogSeverity::Error, Concat(std::forward<Args>(args)...)); }

// The user's lines: what the person running the program must know, shown on standard error too.
template <class... Args>
void LogUserInfo(Args&&... args) {
    Log::Write(LogSeverity::Info, Concat(std::forward<Args>(args)...), LogAudience::User);
}
template <class... Args>
void LogUserWarning(Args&&... args) {
    Log::Write(LogSeverity::Warning, Concat(std::forward<Args>(args)...), LogAudience::User);
}
template <class... Args>
void LogUserError(Args&&... args) {
    Log::Write(LogSeverity::Error, Concat(std::forward<Args>(args)...), LogAudience::User);
}

}  // namespace engine
