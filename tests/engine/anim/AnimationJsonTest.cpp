// Controllers and clips read from JSON text.
#include <map>
#include <string>

#include "AnimTestKit.h"
#include "engine/anim/AnimationJson.h"

using namespace animtest;

using AnimationJson = ModelFixture;

// Follows one controller from text to running: the default state, a transition that needs two
// conditions, a clip in motion, its event, and the way back at the exit time.
TEST_F(AnimationJson, AControllerAndItsClipsFromTextRunAsBuilt) {
    std::map<std::string, ClipRef> clips;
    // The shield goes from x 0 to 10 in 2 seconds, so 5 units a second, while it turns 45 degrees
    // a second about y. The checks below are worked out from these rates.
    clips["slide"] = ClipFromJson(R"({"name": "slide", "length": 2,
        "tracks": [{"path": "body/arm_R/shield", "position": [[0, 0, 0, 0], [2, 10, 0, 0]],
                    "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}],
        "events": [{"time": 0.5, "name": "Half"}]})");
    // Neither name nor length is given, and the text is still accepted. Its one key puts the
    // shield at x = -1, a place Slide never reaches, so the position tells which state is playing.
    clips["hold"] = ClipFromJson(R"({"tracks": [{"path": "body/arm_R/shield", "interpolation": "step",
                                                 "position": [[0, -1, 0, 0]]}]})");
    ASSERT_TRUE(clips["slide"] && clips["hold"]);
    // Wait is listed second, so starting in it proves that "default" is read. Direction starts at
    // 3 while the transition asks for 1, so the trigger alone would not be enough. Lost names a
    // clip that the lookup does not know.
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
                                    // The map is keyed by std::string and its default ordering
                                    // does not search by string_view, hence the copy. A null
                                    // result does not stop the controller from being built; it
                                    // costs one log line.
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
    a->SetTrigger("Go");
    a->SetInteger("Direction", 1);
    // Six frames of 0.1 s bring the shield to 2.5, which is 0.5 s of Slide at 5 units a second:
    // one frame goes to taking the transition.
    Run(6);
    EXPECT_TRUE(a->IsInState(0, "Slide"));
    EXPECT_NEAR(ShieldX(), 2.5f, 1e-4f);
    // The same 0.5 s gives 22.5 degrees. The angle between the rotations is compared, not their
    // components, because a quaternion and its negative are the same turn.
    EXPECT_NEAR(AngleBetween(m.shield->localRotation, QuatFromEuler({0.f, 22.5f, 0.f})), 0.f, 0.05f);
    // Twenty more frames add 2 s to the 0.5 s already played, which is past the 2 s clip.
    // Direction is still 1, so staying in Wait depends on the Go trigger having been used up.
    Run(20);
    EXPECT_TRUE(a->IsInState(0, "Wait")) << "left Slide at its exit time";
    EXPECT_EQ(halves, 1);
}

TEST_F(AnimationJson, BadTextIsRefusedWithThePathOfTheProblem) {
    // The clip flag picks which of the two parsers gets the text; line is how the message goes on
    // after the source name.
    struct Case {
        bool clip;
        const char* text;
        const char* line;
    };
    // Indices in the paths count from 0. 1e400 is too large for a double, so it fails as
    // unreadable JSON. A position key needs four numbers and a quaternion key five, time included;
    // the rows give one too few. The misspelt "positon" and "lenght" are the point of their rows
    // and must stay as they are.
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
        {true, R"({"tracks": [{"path": "a", "positon": [[0, 1, 2, 3]]}]})", "/tracks/0/positon: unknown field"},
        {true, R"({"lenght": 2})", "/lenght: unknown field"},
        {true, R"({"tracks": [{"path": "a", "quaternion": [[0, 0, 0, 1]]}]})",
         "/tracks/0/quaternion/0: expected [time, x, y, z, w]"},
    };
    for (const Case& k : cases) {
        // Cleared for each case, so the single line counted below belongs to this text.
        Log::Clear();
        // No clip lookup is passed, as none of the controller texts names a clip.
        const bool refused = k.clip ? !ClipFromJson(k.text, "test") : !ControllerFromJson(k.text, nullptr, "test");
        EXPECT_TRUE(refused) << k.text;
        EXPECT_EQ(LinesWith(std::string("test: ") + k.line), 1) << k.text;
    }
}

// A clip written out reads back to the very same keys: Euler keys past a half turn, turns no Euler angles
// give exactly (kept as quaternions), step tracks, events.
TEST(ClipText, AClipWrittenOutReadsBackBitForBit) {
    AnimationClip clip("spin", 1.25f);
    // 270 degrees is the same turn as -90, so angles worked back from a quaternion could come out
    // differently.
    clip.AddEulerKey("body", 0.f, {0.f, 0.f, 0.f}).AddEulerKey("body", 0.5f, {-12.f, 270.f, 0.f});
    // This turn is given directly as a quaternion, with no Euler angles to write.
    clip.AddRotationKey("body/arm", 0.1f, glm::normalize(Quat(0.9f, 0.1234567f, -0.3f, 0.05f)));
    clip.AddPositionKey("body/arm", 0.f, {0.1f, -0.6847851f, 1e-7f})
        .AddScaleKey("body/arm", 1.f, {1.f, 1.4054732f, 1.f});
    clip.AddEulerKey("flag", 0.f, {0.f, 0.f, 90.f}).SetInterpolation("flag", KeyInterpolation::Step);
    clip.AddEvent(0.4f, "Clap", 2.f);

    const std::string text = ClipToJson(clip);
    std::string problem;
    const std::shared_ptr<AnimationClip> back = ClipFromJson(text, "spin", &problem);
    ASSERT_TRUE(back) << problem;
    // Searched for as text, so that the angles must have been written as they were given.
    EXPECT_NE(text.find("[0.5,-12,270,0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"quaternion\""), std::string::npos) << "the arm's turn has no exact Euler angles";
    EXPECT_EQ(back->name(), "spin");
    EXPECT_EQ(back->length(), 1.25f);
    ASSERT_EQ(back->tracks().size(), clip.tracks().size());
    // Exact on each component: a quaternion and its negative count as different here, unlike in
    // AngleBetween.
    auto same = [](const Quat& a, const Quat& b) { return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z; };
    for (size_t t = 0; t < clip.tracks().size(); ++t) {
        const ClipTrack &a = clip.tracks()[t], &b = back->tracks()[t];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(a.interpolation, b.interpolation);
        // The sizes are asserted before each loop because both lists are read with the same index.
        ASSERT_EQ(a.rotation.size(), b.rotation.size());
        for (size_t k = 0; k < a.rotation.size(); ++k) {
            EXPECT_EQ(a.rotation[k].time, b.rotation[k].time);
            EXPECT_TRUE(same(a.rotation[k].value, b.rotation[k].value)) << a.path << " key " << k;
        }
        ASSERT_EQ(a.position.size(), b.position.size());
        for (size_t k = 0; k < a.position.size(); ++k) EXPECT_EQ(a.position[k].value, b.position[k].value);
        ASSERT_EQ(a.scale.size(), b.scale.size());
        for (size_t k = 0; k < a.scale.size(); ++k) EXPECT_EQ(a.scale[k].value, b.scale[k].value);
    }
    ASSERT_EQ(back->events().size(), 1u);
    EXPECT_EQ(back->events()[0].name, "Clap");
    // Events hold a share of the clip, not seconds: 0.4 comes back as 0.4 although the clip lasts
    // 1.25 s.
    EXPECT_EQ(back->events()[0].normalizedTime, 0.4f);
    EXPECT_EQ(back->events()[0].parameter, 2.f);
}
