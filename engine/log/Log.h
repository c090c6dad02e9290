#pragma once
// The engine's debug log: every line goes to standard error and into an
// in-memory ring of recent lines that an on-screen viewer can show.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

struct LogLine {
    LogSeverity severity;
    std::string text;
};

class Log {
public:
    static void Write(LogSeverity severity, std::string_view text);
    /// The most recent lines, oldest first (at most kRingSize).
    static std::vector<LogLine> Recent();
    /// Number of lines written since start (or the last Clear).
    static long long count();
    static void Clear();
    /// Standard error on or off (tests switch it off to keep output short).
    static void SetEcho(bool echo);
    static constexpr size_t kRingSize = 256;
};

template <class... Args>
std::string Concat(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void LogInfo(Args&&... args) { Log::Write(LogSeverity::Info, Concat(std::forward<Args>(args)...)); }
template <class... Args>
void LogWarning(Args&&... args) { Log::Write(LogSeverity::Warning, Concat(std::forward<Args>(args)...)); }
template <class... Args>
void LogError(Args&&... args) { Log::Write(LogSeverity::Error, Concat(std::forward<Args>(args)...)); }

}  // namespace engine
