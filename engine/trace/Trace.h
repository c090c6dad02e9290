#pragma once
// The trace: one place where what the game does that can be observed from
// outside (phase changes, scene loads, stored keys, delayed calls, sounds,
// haptics, toasts, analytics) is recorded as it happens, stamped with the
// frame, game time and real time. Tests read it in memory; the program can
// write it as JSON lines. When nobody listens, Record returns at once: guard
// any costly argument building with `if (trace.on())`.
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

struct TraceEvent {
    std::string event;
    long long frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
    nlohmann::json fields;  // an object
};

class Trace {
public:
    explicit Trace(const Time& time) : time_(time) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool on() const { return keep_ || file_ != nullptr; }
    /// Records one event of kind `event` with extra fields (an object, or null).
    void Record(std::string_view event, nlohmann::json fields = nullptr);

    /// Keeps events in memory (tests).
    void KeepInMemory(bool keep) { keep_ = keep; }
    const std::vector<TraceEvent>& events() const { return events_; }
    /// The events of one kind, in order.
    std::vector<TraceEvent> Of(std::string_view event) const;
    void Clear() { events_.clear(); }
    /// Writes every event from now on to `path` as one JSON object a line; false if it cannot be opened.
    /// The lines are buffered: Flush hands them to the system, where they outlive a kill of the program.
    bool WriteTo(const std::string& path);
    /// Hands the buffered lines to the system (the world does at the end of each frame).
    void Flush();
    void Close();

private:
    const Time& time_;
    bool keep_ = false;
    std::FILE* file_ = nullptr;
    std::vector<TraceEvent> events_;
};

}  // namespace engine
