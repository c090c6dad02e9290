#pragma once
// Timing rules shared by the animator and the clip player: where in a clip a
// normalized time samples, and which events a step of time passes over.
#include <cmath>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// The clip position (0..1) that normalized time `t` shows: the fraction of
/// the current loop for looping playback, else `t` clamped to the clip.
inline double ClipPhase(double t, bool loop) {
    if (!loop) return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    double phase = t - std::floor(t);
    // The very end of a finished loop shows the last frame, not the first.
    if (phase == 0.0 && t > 0.0) return 1.0;
    return phase;
}

/// Calls `fn(event)` for every event that normalized time passes on its way
/// from `from` to `to`: once per pass, once per loop when looping, also when
/// the step skips over it. Forwards the range is [from, to); backwards (to, from].
template <class Fn>
void ForEachPassedEvent(const AnimationClip& clip, bool loop, double from, double to, Fn&& fn) {
    const auto& events = clip.events();
    if (events.empty() || from == to) return;
    constexpr int kMaxLoopsPerStep = 8;  // a huge step must not flood the handlers
    const bool forward = to > from;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    auto passed = [&](double at) { return forward ? (at >= lo && at < hi) : (at > lo && at <= hi); };
    if (!loop) {
        for (const ClipEvent& e : events)
            if (passed(e.normalizedTime)) fn(e);
        return;
    }
    // Occurrences of an event at e are k + e for whole loops k >= 0.
    double firstLoop = std::floor(lo) - 1.0;
    if (firstLoop < 0.0) firstLoop = 0.0;
    double lastLoop = std::floor(hi);
    if (lastLoop - firstLoop > kMaxLoopsPerStep) firstLoop = lastLoop - kMaxLoopsPerStep;
    if (forward) {
        for (double k = firstLoop; k <= lastLoop; k += 1.0)
            for (const ClipEvent& e : events)
                if (passed(k + e.normalizedTime)) fn(e);
    } else {
        for (double k = lastLoop; k >= firstLoop; k -= 1.0)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (passed(k + it->normalizedTime)) fn(*it);
    }
}

}  // namespace engine
