#pragma once
// Readers of the feedback's "fx" lines in a trace.
#include <string>
#include <vector>

#include "engine/trace/Trace.h"

namespace fxkit {

/// The "fx" events of `kind` (and, for sounds, of clips whose name starts with `clip`), in order.
inline std::vector<engine::TraceEvent> Fx(const engine::Trace& trace, const std::string& kind,
                                          const std::string& clip = "") {
    std::vector<engine::TraceEvent> out;
    for (const engine::TraceEvent& e : trace.Of("fx"))
        if (e.fields.value("kind", "") == kind && e.fields.value("clip", "").rfind(clip, 0) == 0) out.push_back(e);
    return out;
}

/// Whether an "fx" event of `kind` (and clip) is recorded in `frame`.
inline bool FxAt(const engine::Trace& trace, long long frame, const std::string& kind, const std::string& clip = "") {
    for (const engine::TraceEvent& e : Fx(trace, kind, clip))
        if (e.frame == frame) return true;
    return false;
}

/// Every event but the feedback's.
inline std::vector<engine::TraceEvent> GameEvents(const std::vector<engine::TraceEvent>& events) {
    std::vector<engine::TraceEvent> out;
    for (const engine::TraceEvent& e : events)
        if (e.event != "fx") out.push_back(e);
    return out;
}

}  // namespace fxkit
