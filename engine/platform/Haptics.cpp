/*
 * Sends a pulse through fixed steps: it joins a process-wide record, is traced if a current World
 * has tracing on, goes to the hook, and last reaches the platform. The record and the hook share
 * one function-local static, so they outlast a World.
 */
#include "engine/platform/Haptics.h"

#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

namespace engine {

namespace {

struct Record {
    std::vector<HapticStrength> pulses;
    std::function<void(HapticStrength)> hook;
};

Record& record() {
    static Record r;
    return r;
}

}  // namespace

void Haptics::Pulse(HapticStrength strength) {
    // With a limit of 1024, a pulse that finds 2048 entries drops the oldest 1024 and leaves 1025
    // after its own append, so the costly erase runs once per 1024 pulses.
    Record& r = record();
    // A pulse per arrow adds up over a long session: trim the oldest half when the record is full.
    if (r.pulses.size() >= 2 * kRecordLimit) r.pulses.erase(r.pulses.begin(), r.pulses.end() - kRecordLimit);
    r.pulses.push_back(strength);
    if (World* w = World::current(); w && w->trace().on()) w->trace().Record("haptic", {{"strength", Name(strength)}});
    if (r.hook) r.hook(strength);
    detail::PlatformPulse(strength);
}

// Returns the live list: a later Pulse may trim or reallocate it, which invalidates iterators into
// it.
const std::vector<HapticStrength>& Haptics::pulses() { return record().pulses; }

void Haptics::ClearPulses() { record().pulses.clear(); }

void Haptics::SetHook(std::function<void(HapticStrength)> hook) { record().hook = std::move(hook); }

int Haptics::RumbleMilliseconds(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return 15;
        case HapticStrength::Medium:
            return 30;
        case HapticStrength::Heavy:
            return 50;
    }
    return 30;
}

const char* Haptics::Name(HapticStrength strength) {
    switch (strength) {
        case HapticStrength::Light:
            return "Light";
        case HapticStrength::Medium:
            return "Medium";
        case HapticStrength::Heavy:
            return "Heavy";
    }
    return "Medium";
}

}  // namespace engine
