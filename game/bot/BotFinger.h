#pragma once
// The bot's one finger on the screen: what it feeds engine::Input before a frame, exactly as the touch
// screen (or a replay) does. Positions are window pixels, y up. A tap is a press on one frame and its
// release on the next, so that a button sees both.
#include "engine/math/Math.h"

namespace engine {
class Input;
}

class BotFinger {
public:
    static constexpr int kFingerId = 0;

    /// Before each frame's feeding: lets go of a tap pressed on the frame before.
    void BeginFrame(engine::Input& input);
    /// Puts the finger down at `at` (moves it there when it is down already).
    void Down(engine::Input& input, engine::Vec2 at);
    /// Moves the held finger to `at` (nothing when it is up).
    void MoveTo(engine::Input& input, engine::Vec2 at);
    /// Moves the held finger towards `at` by at most `reach` pixels (a finger of bounded speed: its speed
    /// times the frame's time); true once it is there (or up). A reach of 0 or less is
    /// unbounded.
    bool SlideTowards(engine::Input& input, engine::Vec2 at, float reach);
    /// Lifts the finger where it is (nothing when it is up).
    void Up(engine::Input& input);
    /// Presses at `at` now and lifts on the next frame. A held finger is lifted instead (false): tap again on
    /// the next frame.
    bool Tap(engine::Input& input, engine::Vec2 at);

    bool held() const { return held_; }
    /// Where it went down, and where it is now.
    engine::Vec2 start() const { return start_; }
    engine::Vec2 position() const { return position_; }

private:
    bool held_ = false;
    bool tapping_ = false;  // lift on the next frame
    engine::Vec2 start_{0.f}, position_{0.f};
};
