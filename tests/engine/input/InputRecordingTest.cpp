// Recording a run's input and playing it back: the game must read the same thing, frame for frame.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

constexpr const char* kFormat = "demo-input";  // the kind of recording these tests make and play

// Everything the game can read from Input in one frame, as text (so a mismatch shows what differs).
std::string Seen(const Input& in) {
    std::ostringstream out;
    // Touches are written in the order Input lists them, so a changed order is a mismatch as well.
    for (const Touch& t : in.touches())
        out << "touch " << t.fingerId << " phase " << static_cast<int>(t.phase) << " at " << t.position.x << ","
            << t.position.y << " delta " << t.deltaPosition.x << "," << t.deltaPosition.y << "\n";
    out << "mouse " << in.mousePosition().x << "," << in.mousePosition().y << "\n";
    // The three digits are down, held and up: a button pressed in this frame and still held reads
    // 110. Buttons are written even when idle.
    for (int b = 0; b < 3; ++b)
        out << "button " << b << " " << in.GetMouseButtonDown(b) << in.GetMouseButton(b) << in.GetMouseButtonUp(b)
            << "\n";
    // Only keys with something to report are written, which keeps a failure message short.
    for (size_t k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        if (in.GetKeyDown(key) || in.GetKey(key) || in.GetKeyUp(key))
            out << "key " << k << " " << in.GetKeyDown(key) << in.GetKey(key) << in.GetKeyUp(key) << "\n";
    }
    return out.str();
}

using Step = std::function<void(Input&)>;

// Feeds what a player might do, including the awkward cases: a tap inside one frame, a finger id handed
// on in the frame it was lifted, a click inside one frame, keys pressed and released both ways round.
std::vector<Step> Script() {
    // One entry is one frame: its calls are fed together and a single BeginFrame follows. Entries
    // build on each other, since a finger or key put down in one stays held until a later one
    // lifts it.
    return {
        [](Input& in) {
            in.MouseMove({10, 20});
        },
        [](Input& in) {
            in.FingerDown(0, {100, 200});
        },
        [](Input& in) {
            in.FingerMove(0, {130.25f, 200});
        },
        [](Input&) {},
        [](Input& in) {
            // A third has no exact short decimal form, so the file must carry enough digits.
            // Finger 1 joins while finger 0 is held, giving a frame with two touches.
            in.FingerMove(0, {1.f / 3.f, 7.f});
            in.FingerDown(1, {50, 60});
        },
        [](Input& in) {
            // The lift and the new press share id 0, so the recording has to keep them apart as
            // two touches.
            in.FingerUp(0, {2, 7});
            in.FingerDown(0, {300, 301});
        },
        [](Input& in) {
            // Down and up before the same BeginFrame: the end can only be reported a frame later,
            // alongside the lifts of the next entry.
            in.FingerDown(2, {5, 5});
            in.FingerUp(2, {6, 5});
        },
        [](Input& in) {
            in.FingerUp(0, {300, 302});
            in.FingerUp(1, {50, 61});
        },
        [](Input& in) {
            // The same squeeze for a mouse button and a key: both edges are fed before the game
            // sees either.
            in.MouseButton(0, true);
            in.MouseButton(0, false);
            in.KeyPress(Key::Space);
            in.KeyRelease(Key::Space);
        },
        [](Input& in) {
            in.MouseMove({11, 21});
            in.MouseButton(1, true);
            in.KeyPress(Key::A);
        },
        [](Input& in) {
            // A is still held from the entry before, so this is a release followed by a press; the
            // quick taps above come the other way round.
            in.KeyRelease(Key::A);
            in.KeyPress(Key::A);
            in.KeyPress(Key::F12);
        },
        [](Input& in) { in.MouseButton(1, false); },
        [](Input& in) { in.ReleaseAll(); },
        [](Input&) {},
    };
}

class InputRecordingTest : public ::testing::Test {
protected:
    // The echo setting is static and outlives the test, so TearDown has to switch it back on for
    // whatever runs next in the process.
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    testsupport::TempFolder folder;
};

TEST_F(InputRecordingTest, APlayedRecordingGivesTheGameTheSameInputFrameForFrame) {
    const std::filesystem::path file = folder.path() / "input.jsonl";
    std::vector<std::string> recorded;
    std::vector<float> dts;
    {
        RecordingInfo info;
        info.format = kFormat;
        info.seed = 77u;
        info.screen = Vec2(540, 960);
        auto recorder = InputRecorder::Open(file, info);
        ASSERT_TRUE(recorder);
        Input in;
        float dt = 1.f / 60.f;
        for (const Step& step : Script()) {
            step(in);
            in.BeginFrame();
            recorded.push_back(Seen(in));
            recorder->Write(dt, in);
            dts.push_back(dt);
            dt += 0.001f;
        }
    }
    std::string error;
    auto player = InputPlayer::Load(file, kFormat, error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->info().seed, 77u);
    EXPECT_EQ(player->info().screen, Vec2(540, 960));
    Input in;
    in.FingerDown(9, {1, 1});  // fed input is not what a replay plays
    for (size_t i = 0; i < recorded.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        ASSERT_FALSE(player->done());
        float dt = 0.f;
        ASSERT_TRUE(player->PlayNext(in, dt));
        EXPECT_EQ(dt, dts[i]);
        in.BeginFrame();
        EXPECT_EQ(Seen(in), recorded[i]);
    }
    EXPECT_TRUE(player->done());
    EXPECT_TRUE(player->ended());
    EXPECT_EQ(player->framesPlayed(), recorded.size());
}

TEST_F(InputRecordingTest, AHandWrittenFileIsAScript) {
    std::string error;
    auto player = InputPlayer::Parse(
        "{\"format\":\"demo-input\",\"version\":1}\n"
        "\n"
        "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"began\",\"x\":10,\"y\":20}]}\n"
        "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"moved\",\"x\":40,\"y\":20}],\"mouse\":[3,4]}\n"
        "{\"dt\":0.05,\"touches\":[{\"id\":0,\"phase\":\"ended\",\"x\":40,\"y\":20}],\"keys\":{\"down\":[\"Escape\"]}}"
        "\n"
        "{\"dt\":0.02}\n",
        "script", kFormat, error);
    ASSERT_TRUE(player) << error;
    EXPECT_FALSE(player->info().seed);
    EXPECT_FALSE(player->info().screen);
    Input in;
    std::vector<std::string> phases;
    float dt = 0.f;
    for (int frame = 0; player->PlayNext(in, dt); ++frame) {
        in.BeginFrame();
        EXPECT_FLOAT_EQ(dt, frame == 2 ? 0.05f : 0.02f);
        if (frame == 1) {
            EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 0));
        }
        if (frame >= 1) {
            EXPECT_EQ(in.mousePosition(), Vec2(3, 4));  // kept until a line moves it
        }
        EXPECT_EQ(in.GetKeyDown(Key::Escape), frame == 2);
        phases.push_back(in.touchCount() ? std::to_string(static_cast<int>(in.GetTouch(0).phase)) : "-");
    }
    EXPECT_EQ(phases, (std::vector<std::string>{"0", "1", "3", "-"}));
}

TEST_F(InputRecordingTest, BadFilesAreRefusedWithTheirLine) {
    using namespace std::string_literals;
    const std::string header = "{\"format\":\"demo-input\",\"version\":1}\n";
    const std::string began = "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"began\",\"x\":1,\"y\":2}]}\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"", "in.jsonl: empty"},
        {"{\"dt\":0.02}\n", "in.jsonl:1: not an input recording"},
        {"{\"format\":\"other-input\",\"version\":1}\n",
         "in.jsonl:1: not an input recording (the first line must be {\"format\":\"demo-input\",\"version\":1})"},
        {"{\"format\":\"demo-input\",\"version\":2}\n", "in.jsonl:1: version must be 1"},
        {"{\"format\":\"demo-input\",\"version\":1,\"seed\":-3}\n", ":1: seed must be a whole number"},
        {"{\"format\":\"demo-input\",\"version\":1,\"screen\":[0,5]}\n", ":1: screen must be a size"},
        {header + "{\"dt\":0.02\n", "in.jsonl:2: not JSON"},
        {header + "\n{\"dt\":0.02}\n[1,2]\n", "in.jsonl:4: a frame must be a JSON object"},
        {header + "{}\n", ":2: no \"dt\""},
        {header + "{\"dt\":0}\n", ":2: dt must be seconds in (0, 1]"},
        {header + "{\"dt\":\"fast\"}\n", ":2: dt must be a number"},
        {header + "{\"dt\":0.02,\"mouse\":[1]}\n", ":2: mouse must be [x, y]"},
        {header + "{\"dt\":0.02,\"mouse\":[1,1e300]}\n", ":2: mouse[1] is out of range"},
        {header + "{\"dt\":0.02,\"buttons\":[3]}\n", ":2: buttons: 3 is not 0, 1 or 2"},
        {header + "{\"dt\":0.02,\"touch\":[]}\n", ":2: unknown field \"touch\""},
        {header + "{\"dt\":0.02,\"keys\":{\"down\":[\"Enter\"]}}\n", ":2: keys.down: \"Enter\" is not a key"},
        {header + "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"moved\",\"x\":1,\"y\":2}]}\n",
         ":2: touches[0]: finger 0 is not held"},
        {header + "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"tap\",\"x\":1,\"y\":2}]}\n",
         ":2: touches[0].phase: \"tap\" is not one of"},
        {header + "{\"dt\":0.02,\"touches\":[{\"id\":-1,\"phase\":\"began\",\"x\":1,\"y\":2}]}\n",
         ":2: touches[0].id must be a whole number"},
        {header + "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"began\",\"x\":1}]}\n",
         ":2: touches[0] has no \"y\""},
        {header + began + began, ":3: touches[0]: finger 0 begins while it is held"},
        {header + began + "{\"dt\":0.02}\n", ":3: finger 0 is held but missing from touches"},
        {header + began +
             "{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":\"moved\",\"x\":1,\"y\":2},"
             "{\"id\":0,\"phase\":\"ended\",\"x\":1,\"y\":2}]}\n",
         ":3: touches[1]: finger 0 appears twice"},
        // The JSON library stops at a NUL byte as at the end of its text: what follows would go unread.
        {header + "{\"dt\":0.016}\0\0garbage\n"s, ":2: a NUL byte at column 13"},
        {header + "\0\n"s, ":2: a NUL byte at column 1"},
        // The last millisecond the system clock holds (with nanosecond ticks, 2262-04-11 23:47:16.854 UTC),
        // and the one after it.
        {"{\"format\":\"demo-input\",\"version\":1,\"clock\":[" +
             std::to_string(RecordingInfo::kLatestClockMillis + 1) + ",0]}\n",
         ":1: clock is later than the device's clock can count"},
        {"{\"format\":\"demo-input\",\"version\":1,\"clock\":[-1,0]}\n", ":1: clock must be ["},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputPlayer::Parse(c.text, "in.jsonl", kFormat, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A value nested 100,000 deep once overflowed the stack while the message quoting it was written. No line
// of a recording nests deeper than three (a frame, its touches, a touch), and a message quotes a short
// escaped excerpt of what it refuses, whatever its size or bytes.
TEST_F(InputRecordingTest, DeepOrHugeValuesGiveAShortMessage) {
    const std::string header = "{\"format\":\"demo-input\",\"version\":1}\n";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longName = "\"\\u001b]0;title\\u0007" + std::string(100000, 'x') + "\"";
    struct Case {
        std::string line;
        const char* says;
    };
    const Case cases[] = {
        {"{\"dt\":0.02,\"keys\":{\"down\":[" + deep + "]}}", ":2: nested deeper than a recording line goes"},
        {"{\"dt\":0.02,\"buttons\":[" + deep + "]}", ":2: nested deeper than a recording line goes"},
        {"{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":" + deep + ",\"x\":1,\"y\":2}]}",
         ":2: nested deeper than a recording line goes"},
        {"{\"dt\":0.02,\"buttons\":[[1]]}", ":2: buttons: [1] is not 0, 1 or 2"},
        {"{\"dt\":0.02,\"keys\":{\"down\":[" + longName + "]}}", ":2: keys.down: \"\\u001b]0;title\\u0007xxx"},
        {"{\"dt\":0.02," + longName + ":1}", ":2: unknown field \"\\u001b]0;title"},
        {"{\"dt\":0.02,\"touches\":[{\"id\":0,\"phase\":" + longName + ",\"x\":1,\"y\":2}]}",
         ":2: touches[0].phase: \"\\u001b]0;title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        std::string error;
        EXPECT_FALSE(InputPlayer::Parse(header + c.line + "\n", "in.jsonl", kFormat, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 160u) << error.substr(0, 200);
        EXPECT_EQ(error.find('\x1b'), std::string::npos);
    }
}

// A recording is read as it is played: a legal recording of millions of frames once took gigabytes before
// its first frame. Here the frames read and held are counted: none before the first is played, at most
// one waiting, and a bad line far down stops the replay only when it is reached, with its line number.
TEST_F(InputRecordingTest, ALongRecordingIsReadFrameByFrameAsItIsPlayed) {
    constexpr size_t kFrames = 20000;
    const std::filesystem::path file = folder.path() / "long.jsonl";
    {
        std::ofstream out(file);
        out << "{\"format\":\"demo-input\",\"version\":1}\n";
        for (size_t i = 0; i < kFrames; ++i) out << "{\"dt\":0.016}\n";
        out << "{\"dt\":2}\n";
    }
    std::string error;
    auto player = InputPlayer::Load(file, kFormat, error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->framesRead(), 0u);
    Input in;
    float dt = 0.f;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(player->PlayNext(in, dt));
    EXPECT_EQ(player->framesRead(), 10u) << "a run of 10 frames reads 10 frame lines";
    EXPECT_EQ(player->framesHeld(), 0u);
    EXPECT_FALSE(player->done());
    EXPECT_EQ(player->framesHeld(), 1u) << "knowing whether a frame is left reads one";
    while (player->PlayNext(in, dt)) {
    }
    EXPECT_EQ(player->framesPlayed(), kFrames);
    EXPECT_EQ(player->framesRead(), kFrames);
    EXPECT_FALSE(player->ended());
    EXPECT_EQ(player->error(), file.string() + ":" + std::to_string(kFrames + 2) + ": dt must be seconds in (0, 1]");
    EXPECT_FALSE(player->PlayNext(in, dt)) << "nothing plays after the bad line";
}

// No recording line comes near a megabyte: a longer one is refused, from a file or a text, rather than held.
TEST_F(InputRecordingTest, ALineLongerThanAnyRecordingLineIsRefused) {
    const std::string text = "{\"format\":\"demo-input\",\"version\":1}\n{\"dt\":0.02" +
                             std::string(2u << 20, ' ') + "}\n{\"dt\":0.02}\n";
    std::string error;
    EXPECT_FALSE(InputPlayer::Parse(text, "in.jsonl", kFormat, error));
    EXPECT_EQ(error, "in.jsonl:2: longer than a recording line can be (1 MB)");

    const std::filesystem::path file = folder.path() / "long-line.jsonl";
    std::ofstream(file) << text;
    auto player = InputPlayer::Load(file, kFormat, error);
    ASSERT_TRUE(player) << error;
    Input in;
    float dt = 0.f;
    EXPECT_FALSE(player->PlayNext(in, dt));
    EXPECT_EQ(player->error(), file.string() + ":2: longer than a recording line can be (1 MB)");
}

TEST_F(InputRecordingTest, WhatIsNotARegularFileIsRefused) {
    std::string error;
    EXPECT_FALSE(InputPlayer::Load(folder.path(), kFormat, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(InputPlayer::Load(folder.path() / "absent.jsonl", kFormat, error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    EXPECT_FALSE(InputRecorder::Open(folder.path() / "no" / "such" / "folder.jsonl", RecordingInfo{}));
}

}  // namespace
