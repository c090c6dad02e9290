// Controllers and clips read from JSON text.
#include <map>
#include <string>

#include "AnimTestKit.h"
#include "engine/anim/AnimationJson.h"

using namespace animtest;

using AnimationJson = ModelFixture;

// Takes text through the whole path: clips are parsed first, the controller then asks for them by
// name, and an animator runs the result in 0.1 second frames.
TEST_F(AnimationJson, AControllerAndItsClipsFromTextRunAsBuilt) {
    std::map<std::string, ClipRef> clips;
    // A position row is time, x, y, z, and a rotation row is time followed by three angles in
    // degrees. Both tracks span the clip's two seconds.
    clips["slide"] = ClipFromJson(R"({"name": "slide", "length": 2,
        "tracks": [{"path": "body/arm_R/shield", "position": [[0, 0, 0, 0], [2, 10, 0, 0]],
                    "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}],
        "events": [{"time": 0.5, "name": "Half"}]})");
    // Neither a name nor a length is given, so the reader has to manage without them.
    clips["hold"] = ClipFromJson(R"({"tracks": [{"path": "body/arm_R/shield", "interpolation": "step",
                                                 "position": [[0, -1, 0, 0]]}]})");
    ASSERT_TRUE(clips["slide"] && clips["hold"]);
    auto c = ControllerFromJson(R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Direction", "type": "int", "default": 3}],
        "layers": [{"name": "Base", "default": "Wait",
                    "states": [{"name": "Slide", "clip": "slide", "loop": false},
                               {"name": "Wait", "clip": "hold"}, {"name": "Lost", "clip": "nowhere"}],
                    "transitions": [{"from": "Wait", "to": "Slide",
                                     "conditions": [{"parameter": "Go", "mode": "if"},
                                                    {"parameter": "Direction", "mode": "equals", "threshold": 1}]},
                                    {"from": "Slide", "to": "Wait", "exitTime": 1}]}]})",
                                [&](std::string_view name) -> ClipRef {
                                    // Returns null for an unknown name. The state Lost relies on
                                    // this: its clip cannot be found, which costs one log line but
                                    // does not stop the controller from being built.
                                    auto it = clips.find(std::string(name));
                                    return it == clips.end() ? nullptr : it->second;
                                });
    ASSERT_TRUE(c);
    EXPECT_EQ(LinesWith("no clip 'nowhere'"), 1);
    Animator* a = Animate(m.root, c);
    int halves = 0;
    a->SetEventHandler("Half", [&](const ClipEvent&) { ++halves; });
    Run(1);
    EXPECT_TRUE(a->IsInState(0, "Wait")) << "the named default state";
    EXPECT_FLOAT_EQ(ShieldX(), -1.f);
    // Both conditions have to be met. Direction starts at 3, so the trigger alone would not leave
    // Wait.
    a->SetTrigger("Go");
    a->SetInteger("Direction", 1);
    // The first frame enters Slide at time 0 and the other five add 0.5 seconds. That is a quarter
    // of the clip: x = 10 * 0.25 = 2.5 and 90 * 0.25 = 22.5 degrees.
    Run(6);
    EXPECT_TRUE(a->IsInState(0, "Slide"));
    EXPECT_NEAR(ShieldX(), 2.5f, 1e-4f);
    EXPECT_NEAR(AngleBetween(m.shield->localRotation, QuatFromEuler({0.f, 22.5f, 0.f})), 0.f, 0.05f);
    // Slide needs 15 more frames to reach its end at 2 seconds, so 20 leave room to spare. The
    // trigger was used up on the way in, so Wait is not left again.
    Run(20);
    EXPECT_TRUE(a->IsInState(0, "Wait")) << "left Slide at its exit time";
    EXPECT_EQ(halves, 1);
}

TEST_F(AnimationJson, BadTextIsRefusedWithThePathOfTheProblem) {
    struct Case {
        bool clip;
        const char* text;
        const char* line;
    };
    // Each problem is named by its path from the root, with list entries counted from 0. The
    // number 1e400 is too large for a double and makes the whole text unreadable.
    const Case cases[] = {
        {false, "not json", "not readable JSON"},
        {true, R"({"length": 1e400})", "not readable JSON"},
        {false, "[1, 2]", "/: expected an object"},
        {false, R"({"layers": [{"states": []}]})", "/layers/0/name: missing"},
        {false, R"({"parameters": [{"name": "x", "type": "double"}]})", "/parameters/0/type: expected"},
        {false, R"({"layers": [{"name": "B", "states": [{"name": "A", "speed": "fast"}]}]})",
         "/layers/0/states/0/speed: expected a number"},
        {false,
         R"({"layers": [{"name": "B", "transitions": [{"to": "A",
             "conditions": [{"parameter": "p", "mode": "maybe"}]}]}]})",
         "/layers/0/transitions/0/conditions/0/mode: expected"},
        {true, R"({"tracks": [{"path": "a", "position": [[0, 1, 2]]}]})", "/tracks/0/position/0: expected [time"},
        {true, R"({"tracks": [{"path": "a", "interpolation": "cubic"}]})", "/tracks/0/interpolation: expected"},
        {true, R"({"events": [{"name": "x"}]})", "/events/0/time: missing"},
    };
    for (const Case& k : cases) {
        // Without this, lines of earlier cases would be counted too, and two cases expect the same
        // "not readable JSON".
        Log::Clear();
        const bool refused = k.clip ? !ClipFromJson(k.text, "test") : !ControllerFromJson(k.text, nullptr, "test");
        EXPECT_TRUE(refused) << k.text;
        EXPECT_EQ(LinesWith(std::string("test: ") + k.line), 1) << k.text;
    }
}
