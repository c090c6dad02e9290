// The touch splitter: the frame's first touch or the mouse becomes start, move, still and end events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/combat/UserInput.h"

namespace {

// Keeps the callback names in call order. The callbacks hold a pointer to this object, so it must
// stay in place and outlive the UserInput made from it; the tests declare it first for that
// reason.
struct Recorder {
    std::vector<std::string> calls;
    UserInput Make(bool withStationary = true) {
        auto rec = [this](const char* name) { return [this, name](engine::Vec2) { calls.push_back(name); }; };
        if (!withStationary) return UserInput(rec("start"), rec("move"), rec("end"));
        return UserInput(rec("start"), rec("move"), rec("still"), rec("end"));
    }
};

// One frame of input: feed, then let the frame state form.
void Step(engine::Input& in, UserInput& ui, const std::function<void()>& feed = nullptr) {
    // Without a feed the frame brings no new events, and a button or finger that is down stays
    // down. That is how the tests produce a still pointer.
    if (feed) feed();
    in.BeginFrame();
    ui.UserControl(in);
}

}  // namespace

// Five frames give six calls, because the mouse's press frame reports the start and then also a
// move or a still. Here the pointer jumped to 100 in the same frame, so a move follows the start.
// The idle frame and the 0.1 pixel step are still, the step to 140 is a move, and the release is
// the end.
TEST(UserInput, MouseGestureStartsThenMovesOrStaysStillThenEnds) {
    engine::Input in;
    Recorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] {
        in.MouseMove({100.f, 100.f});
        in.MouseButton(0, true);
    });
    Step(in, ui);
    Step(in, ui, [&] { in.MouseMove({100.1f, 100.f}); });
    Step(in, ui, [&] { in.MouseMove({140.f, 100.f}); });
    Step(in, ui, [&] { in.MouseButton(0, false); });
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "move", "still", "still", "move", "end"}));
}

// With the callback present, both frames would report a still as well. The three-argument
// constructor leaves it unset, and the splitter has to cope with that instead of calling it.
TEST(UserInput, WithoutAStationaryCallbackAStillPointerCallsNothing) {
    engine::Input in;
    Recorder r;
    UserInput ui = r.Make(false);
    Step(in, ui, [&] { in.MouseButton(0, true); });
    Step(in, ui);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start"}));
}

TEST(UserInput, PointersOverTheInterfaceAreNotPassedOn) {
    engine::Input in;
    // Claims every pointer for the interface, whatever its id.
    in.pointerOverUi = [](int) { return true; };
    Recorder r;
    UserInput ui = r.Make();
    // The finger is lifted before the mouse is pressed, so the touch path and the mouse path are
    // each tried alone.
    Step(in, ui, [&] { in.FingerDown(3, {10.f, 10.f}); });
    Step(in, ui, [&] { in.FingerUp(3, {10.f, 10.f}); });
    Step(in, ui, [&] { in.MouseButton(0, true); });
    Step(in, ui, [&] { in.MouseButton(0, false); });
    EXPECT_TRUE(r.calls.empty());
    // A covered press must not open a gesture, or the next uncovered frame would go on with one
    // that never had a start.
    EXPECT_FALSE(ui.moving);
}

// A touch gives one call per frame: its first frame is a start alone, unlike the mouse's press
// frame, which adds a move or a still.
TEST(UserInput, TouchPhasesMapToTheCallbacks) {
    engine::Input in;
    Recorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.FingerDown(1, {10.f, 10.f}); });
    Step(in, ui, [&] { in.FingerMove(1, {30.f, 10.f}); });
    Step(in, ui);
    Step(in, ui, [&] { in.FingerUp(1, {30.f, 10.f}); });
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "move", "still", "end"}));
    EXPECT_FALSE(ui.moving) << "touches keep no state of their own";
}

namespace {

// Records the callbacks with the x of the position they were given.
struct PosRecorder {
    std::vector<std::string> calls;
    // The x is cut to a whole number, so a start at 10.f is recorded as "start@10". The y is left
    // out, as the tests using this recorder move along x only.
    UserInput Make() {
        auto rec = [this](const char* name) {
            return
                [this, name](engine::Vec2 p) { calls.push_back(std::string(name) + "@" + std::to_string(int(p.x))); };
        };
        return UserInput(rec("start"), rec("move"), rec("still"), rec("end"));
    }
};

}  // namespace

TEST(UserInput, AMousePressThatEndsOverTheInterfaceKeepsTheGestureOpen) {
    engine::Input in;
    bool overUi = false;
    // The flag is captured by reference, so changing it between two steps takes effect in the next
    // frame.
    in.pointerOverUi = [&overUi](int) { return overUi; };
    Recorder r;
    UserInput ui = r.Make();
    // The pointer stays in one place throughout, so this frame gives start and still. The covered
    // release gives nothing, the second press finds the gesture open and gives only a still, and
    // the last release gives the end.
    Step(in, ui, [&] { in.MouseButton(0, true); });
    overUi = true;
    Step(in, ui, [&] { in.MouseButton(0, false); });  // released over a button: nothing
    EXPECT_TRUE(ui.moving);
    overUi = false;
    Step(in, ui, [&] { in.MouseButton(0, true); });
    Step(in, ui, [&] { in.MouseButton(0, false); });
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "still", "still", "end"}))
        << "the next press brings no start of its own; its release ends the gesture";
    EXPECT_FALSE(ui.moving);
}

TEST(UserInput, TheMousesPreviousPositionFollowsItEveryFrame) {
    engine::Input in;
    Recorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.MouseMove({50.f, 10.f}); });  // the button is up: no call, but the place is kept
    // Had the place not been kept while the button was up, the press below would count as a move
    // to 50 and not as a still.
    EXPECT_FLOAT_EQ(ui.prevPos.x, 50.f);
    Step(in, ui, [&] { in.MouseButton(0, true); });  // held where it was: still
    // Distances are taken from the frame before: 50 to 50.19 is 0.19 and still, 50.19 to 50.39 is
    // 0.2 and already a move.
    Step(in, ui, [&] { in.MouseMove({50.19f, 10.f}); });
    Step(in, ui, [&] { in.MouseMove({50.39f, 10.f}); });
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start", "still", "still", "move"}))
        << "under 0.2 pixels is still, 0.2 or more a move";
}

TEST(UserInput, WithoutATouchTheInputPositionIsInfinite) {
    engine::Input in;
    Recorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.MouseMove({5.f, 5.f}); });
    // The mouse has a position by now, but only touches are read here. A caller has to test for
    // infinity before calculating with the result.
    EXPECT_TRUE(std::isinf(ui.GetInputPos(in).x) && std::isinf(ui.GetInputPos(in).y));
    Step(in, ui, [&] { in.FingerDown(2, {30.f, 40.f}); });
    EXPECT_FLOAT_EQ(ui.GetInputPos(in).x, 30.f);
}

TEST(UserInput, OnlyTheFirstFingerCounts) {
    engine::Input in;
    PosRecorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.FingerDown(1, {10.f, 0.f}); });
    // The second finger's press and its move each leave the first finger idle for a frame, which
    // is why two stills at 10 are expected and nothing at 90 or 95.
    Step(in, ui, [&] { in.FingerDown(2, {90.f, 0.f}); });
    Step(in, ui, [&] { in.FingerMove(2, {95.f, 0.f}); });
    Step(in, ui, [&] { in.FingerUp(1, {10.f, 0.f}); });
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start@10", "still@10", "still@10", "end@10"}));
}

TEST(UserInput, ATouchWhoseStartWasNotPassedOnStartsAtItsFirstMoveThatIs) {
    engine::Input in;
    bool overUi = true;
    in.pointerOverUi = [&overUi](int) { return overUi; };
    PosRecorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.FingerDown(4, {20.f, 0.f}); });  // down on a button
    Step(in, ui, [&] { in.FingerMove(4, {40.f, 0.f}); });
    overUi = false;
    // One frame gives both the start and the move, each at 120. The drag is therefore measured
    // from where the touch left the interface, not from 20 where it went down.
    Step(in, ui, [&] { in.FingerMove(4, {120.f, 0.f}); });  // off it: the drag begins here
    Step(in, ui, [&] { in.FingerMove(4, {150.f, 0.f}); });
    Step(in, ui);
    Step(in, ui, [&] { in.FingerUp(4, {150.f, 0.f}); });
    Step(in, ui, [&] { in.FingerDown(4, {60.f, 0.f}); });  // a fresh touch starts as usual, once
    Step(in, ui);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start@120", "move@120", "move@150", "still@150", "end@150",
                                                 "start@60", "still@60"}));

    // The same for a touch that went down before its owner passed touches on at all (the start control).
    PosRecorder late;
    // Made while finger 4 is still down from the steps above, so this splitter has never seen the
    // touch begin.
    UserInput fresh = late.Make();
    Step(in, ui, [&] { in.FingerMove(4, {80.f, 0.f}); });
    // Reads the frame that Step has just formed. Another BeginFrame in between would start a new
    // frame without the finger's move.
    fresh.UserControl(in);
    EXPECT_EQ(late.calls, (std::vector<std::string>{"start@80", "move@80"}));
}

// A touch the system takes away (a call comes in, the window loses it) ends the gesture without its end: the
// shield is not let go as by a lift, and the same finger's next touch starts afresh.
TEST(UserInput, ACancelledTouchEndsWithoutItsEndAndTheNextTouchStartsAfresh) {
    engine::Input in;
    PosRecorder r;
    UserInput ui = r.Make();
    auto frame = [&](engine::TouchPhase phase, float x) {
        engine::InputFrame f;
        f.touches.push_back(engine::Touch{4, phase, {x, 0.f}, {}});
        in.Play(f);
        in.BeginFrame();
        ui.UserControl(in);
    };
    frame(engine::TouchPhase::Began, 10.f);
    frame(engine::TouchPhase::Moved, 40.f);
    frame(engine::TouchPhase::Canceled, 40.f);
    frame(engine::TouchPhase::Moved, 70.f);  // the same finger, its start never seen
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start@10", "move@40", "start@70", "move@70"}));
}
