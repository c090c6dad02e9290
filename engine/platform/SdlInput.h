#pragma once
// Turns SDL's events into engine::Input: touches (finger ids 0, 1, ... in the
// order fingers went down), the mouse and its buttons (0 primary, 1 right,
// 2 middle), and keys. Positions are window pixels with y from the BOTTOM.
// Synthesised events are dropped (mouse events made from touches, touches made
// from the mouse), so each input reaches the game once. Also tracks whether the
// app is in front: focus, minimising and the phone's background events.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace engine {

struct PlatformEvents {
    bool quit = false;       ///< the window was closed or the app is terminating
    bool resized = false;    ///< the window changed size
    bool toggleLog = false;  ///< the log viewer key (Backquote or F1) went down
};

class SdlInput {
public:
    /// Reads every pending SDL event into `input`; `windowSize` in window pixels flips y and scales touches.
    PlatformEvents Pump(Input& input, Vec2 windowSize);
    /// False while the app has lost focus, is minimised or is in the background.
    bool active() const { return focused_ && !minimized_ && !background_; }
    /// Maps an SDL key code to a game key; false for keys the game does not read.
    static bool MapKey(int32_t sdlKey, Key& out);

private:
    int FingerIndex(int64_t sdlFinger, bool create);
    void ReleaseFinger(int64_t sdlFinger);

    std::vector<int64_t> fingers_;  // slot i holds the SDL finger with game id i, or -1
    bool focused_ = true, minimized_ = false, background_ = false;
};

}  // namespace engine
