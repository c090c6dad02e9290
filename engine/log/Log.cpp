/*
 * Keeps one log for the whole process: a single state behind a mutex holds the ring, the echo
 * setting and either the open file or the queue that stands in for it. A written line goes into
 * the ring, then to the file or queue, then to standard error if the echo setting lets it, all
 * under one lock. Opening a file drains the queue into it; when a file fails or is closed, later
 * lines queue again.
 */
#include "engine/log/Log.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::array<LogLine, Log::kRingSize> lines;
    // Counts lines, not slots, so it runs past kRingSize; its remainder by kRingSize is the slot
    // the next line takes.
    long long written = 0;
    Log::Echo echo = Log::Echo::User;
    std::unique_ptr<LogFile> file;
    std::deque<std::string> waiting;  // file lines written while no file is open
    long long dropped = 0;            // waiting lines that went for want of room
};
// Built on first use, so code that logs during static initialisation finds it ready.
State& state() {
    static State s;
    return s;
}

const char* Prefix(LogSeverity s) {
    switch (s) {
        case LogSeverity::Info: return "";
        case LogSeverity::Warning: return "warning: ";
        case LogSeverity::Error: return "error: ";
    }
    return "";
}

std::tm LocalNow(long long* millis = nullptr) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part within the second: 12345 ms gives 345.
    if (millis) *millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// "HH:MM:SS.mmm warning: text": the file's lines carry the time of day; the run's first line, the date.
std::string FileLine(LogSeverity severity, std::string_view text) {
    long long millis = 0;
    const std::tm local = LocalNow(&millis);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03lld ", local.tm_hour, local.tm_min, local.tm_sec, millis);
    return std::string(stamp) + Prefix(severity) + std::string(text);
}

void ToTerminal(LogSeverity severity, std::string_view text) {
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(severity), static_cast<int>(text.size()), text.data());
}

void Remember(State& s, LogLine line) {
    s.lines[s.written % Log::kRingSize] = std::move(line);
    ++s.written;
}

// Under the lock. A file that stops taking lines is dropped, and the user told once.
void ToFile(State& s, const std::string& line) {
    if (!s.file) {
        s.waiting.push_back(line);
        if (s.waiting.size() > Log::kWaitingLines) {
            s.waiting.pop_front();
            ++s.dropped;
        }
        return;
    }
    std::string why;
    if (s.file->Append(line, why)) return;
    // With no file, later lines take the waiting branch above, so the warning is not repeated for
    // each of them.
    s.file.reset();
    const std::string said = "log: cannot write " + why + "; the log is kept in memory only";
    // Straight into the ring: the caller already holds the mutex, which is not recursive, so
    // Log::Write cannot be used here.
    Remember(s, LogLine{LogSeverity::Warning, said, LogAudience::User});
    if (s.echo != Log::Echo::None) ToTerminal(LogSeverity::Warning, said);
}

}  // namespace

void Log::Write(LogSeverity severity, std::string_view text, LogAudience audience) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    Remember(s, LogLine{severity, std::string(text), audience});
    ToFile(s, FileLine(severity, text));
    if (s.echo == Echo::All || (s.echo == Echo::User && audience == LogAudience::User)) ToTerminal(severity, text);
}

std::vector<LogLine> Log::Recent() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out;
    // After 300 lines n is 256 and i runs from 44 to 299: slots 44 to 255, then 0 to 43.
    long long n = s.written < static_cast<long long>(kRingSize) ? s.written : kRingSize;
    for (long long i = s.written - n; i < s.written; ++i) out.push_back(s.lines[i % kRingSize]);
    return out;
}

long long Log::count() {
    std::lock_guard lock(state().mutex);
    return state().written;
}

void Log::Clear() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.written = 0;
    s.waiting.clear();
    s.dropped = 0;
}

void Log::SetEcho(Echo echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

bool Log::WriteToFolder(const std::filesystem::path& folder, const std::string& fileName, LogFile::Limits limits) {
    State& s = state();
    std::string why;
    std::unique_ptr<LogFile> file = LogFile::Open(folder / fileName, limits, why);
    if (!file) {
        // Must come before the lock below, as it goes through Log::Write, which takes the same
        // mutex.
        LogUserWarning("log: cannot write ", why, "; the log is kept in memory only");
        return false;
    }
    std::lock_guard lock(s.mutex);
    s.file = std::move(file);
    const std::tm local = LocalNow();
    char opened[64];
    std::strftime(opened, sizeof opened, "== log opened %Y-%m-%d %H:%M:%S ==", &local);
    // Moved out first, because ToFile adds to s.waiting if the file fails during the loop.
    std::deque<std::string> waiting = std::move(s.waiting);
    s.waiting.clear();
    if (s.dropped > 0) waiting.push_front("(" + std::to_string(s.dropped) + " earlier lines were not kept)");
    s.dropped = 0;
    // Pushed to the front last, so it precedes the note on dropped lines.
    waiting.push_front(opened);
    for (const std::string& line : waiting) ToFile(s, line);
    // Null here if a write in the loop failed and ToFile let the file go.
    return s.file != nullptr;
}

std::filesystem::path Log::filePath() {
    std::lock_guard lock(state().mutex);
    return state().file ? state().file->path() : std::filesystem::path();
}

void Log::CloseFile() {
    std::lock_guard lock(state().mutex);
    state().file.reset();
}

}  // namespace engine
