// The touch splitter: the frame's first touch or the mouse becomes start, move, still and end events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/combat/UserInput.h"

namespace {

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
    if (feed) feed();
    in.BeginFrame();
    ui.UserControl(in);
}

}  // namespace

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
    in.pointerOverUi = [](int) { return true; };
    Recorder r;
    UserInput ui = r.Make();
    Step(in, ui, [&] { in.FingerDown(3, {10.f, 10.f}); });
    Step(in, ui, [&] { in.FingerUp(3, {10.f, 10.f}); });
    Step(in, ui, [&] { in.MouseButton(0, true); });
    Step(in, ui, [&] { in.MouseButton(0, false); });
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(ui.moving);
}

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
