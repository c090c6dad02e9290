#pragma once
// The bot's throw: it aims as a player does, by looking at the line. For every whole-degree aim within
// kWidestAim either side it traces the path the line would draw there (DrawLine::TracePath, the code the
// line draws with) and keeps the best: a line that turns into the chain over the whole squad (its first hit
// is the key enemy), else the one through the most squad members, the aim nearest straight ahead among
// equals. Then it makes the gesture a finger would: a press, one move a frame, each a few pixels towards the
// aim's side (the line turns one degree per move event), and a release.
//
//   ThrowGesture g = ThrowAim::Plan(*DrawLine::instance, {540.f, 700.f});
//   for (size_t i = 0; i < g.steps.size(); ++i) { g.Feed(world.input(), i); world.Frame(dt); }
#include <cstddef>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Input;
}
class DrawLine;

/// A finger's strokes, one a frame.
struct ThrowGesture {
    enum class Kind { Press, Move, Release };
    struct Step {
        Kind kind = Kind::Press;
        engine::Vec2 position{0.f};  ///< screen pixels
    };
    int angle = 0;            ///< the aim, degrees, that the moves leave
    std::vector<Step> steps;  ///< press, the moves, release

    /// Hands step `index` to `input` as finger 0 (it takes effect on the next frame).
    void Feed(engine::Input& input, size_t index) const;
};

class ThrowAim {
public:
    ThrowAim() = delete;
    /// Aims tried on either side of straight ahead, degrees.
    static constexpr int kWidestAim = 60;
    /// How far the finger moves each frame, pixels.
    static constexpr float kStepPixels = 4.f;

    /// What an aim shows.
    struct Choice {
        int angle = 0;       ///< degrees
        bool chain = false;  ///< the line became the chain over the squad
        int members = 0;     ///< squad members along its path
    };

    /// The best whole-degree aim for `line` as it stands now.
    static Choice Choose(const DrawLine& line);
    /// The gesture that leaves the aim at `angle` from a press at `pressAt`: |angle| moves of `stepPixels`
    /// towards its side, or one move straight up for angle 0 (the line is drawn only after a move).
    static ThrowGesture Gesture(int angle, engine::Vec2 pressAt, float stepPixels = kStepPixels);
    /// Choose, then Gesture.
    static ThrowGesture Plan(const DrawLine& line, engine::Vec2 pressAt);
};
