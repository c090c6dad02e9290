#pragma once
// The controller's phase as a field that records every assignment in the trace ("phase"), so that the
// parts that set it directly (the spawner, the throw line) are seen too. Reads like a GamePhase.
#include "game/core/GamePhase.h"

class TracedPhase {
public:
    TracedPhase() = default;
    TracedPhase(const TracedPhase&) = delete;
    TracedPhase& operator=(const TracedPhase&) = delete;
    /// Sets the phase and records it (also when it is the same phase again).
    TracedPhase& operator=(GamePhase phase);
    operator GamePhase() const { return value_; }
    GamePhase value() const { return value_; }

private:
    GamePhase value_ = GamePhase::Prepare;
};
