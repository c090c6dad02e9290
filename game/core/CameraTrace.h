#pragma once
// The "camera" trace event: each move or cut of the main camera that the staging names, so that its timings
// can be checked from outside. Fields: "move" (slide, restore, pullback, follow, origin, tour, overview, and
// the throw line's lift and back), "phase" ("begin" and "end" of a move, "stop" when the follow lets go, "cut" for a jump), the camera's
// world "position" and "angles" (degrees) at that moment, and for a tour cut its "station".
#include <string_view>

namespace engine {
class Node;
}

class CameraTrace {
public:
    CameraTrace() = delete;
    /// Records one event for `camera` (nothing when the trace is off or there is no camera).
    static void Record(const engine::Node* camera, std::string_view move, std::string_view phase, int station = -1);
};
