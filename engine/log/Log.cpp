/*
 * Keeps the latest log lines in a fixed ring and echoes them to standard error. All functions
 * share one Ring and hold its mutex while using it, so threads can log at once.
 */
#include "engine/log/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct Ring {
    std::mutex mutex;
    std::array<LogLine, Log::kRingSize> lines;
    // Total count, not a position: the slot is this modulo kRingSize.
    long long written = 0;
    bool echo = true;
};
// Built on first use, so logging works even during static initialisation.
Ring& ring() {
    static Ring r;
    return r;
}
const char* Prefix(LogSeverity s) {
    switch (s) {
        case LogSeverity::Info: return "";
        case LogSeverity::Warning: return "warning: ";
        case LogSeverity::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogSeverity severity, std::string_view text) {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    r.lines[r.written % kRingSize] = LogLine{severity, std::string(text)};
    ++r.written;
    if (r.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(severity), static_cast<int>(text.size()), text.data());
}

std::vector<LogLine> Log::Recent() {
    Ring& r = ring();
    std::lock_guard lock(r.mutex);
    std::vector<LogLine> out;
    // After 300 lines n is 256, so i runs from 44, the oldest kept, to 299.
    long long n = r.written < static_cast<long long>(kRingSize) ? r.written : kRingSize;
    for (long long i = r.written - n; i < r.written; ++i) out.push_back(r.lines[i % kRingSize]);
    return out;
}

long long Log::count() {
    std::lock_guard lock(ring().mutex);
    return ring().written;
}

void Log::Clear() {
    std::lock_guard lock(ring().mutex);
    // Old texts stay in their slots, but Recent reads none beyond this count.
    ring().written = 0;
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(ring().mutex);
    ring().echo = echo;
}

}  // namespace engine
