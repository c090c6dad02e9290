// A played-back recording of a game reproduces it: a scripted run with taps, a touch drag and a mouse
// drag is recorded as the program records it, then replayed through the program's own headless loop on
// a fresh store, and both runs must trace the same events and steer the shield the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/input/InputRecording.h"
#include "engine/platform/Device.h"
#include "engine/scene/Component.h"
#include "game/core/ProductNames.h"
#include "tests/game/GameTestKit.h"

namespace {

// Notes the shield's steering position after every frame's updates.
class ShieldWatch : public engine::Component {
public:
    std::vector<float>* out = nullptr;
    void Update() override {
        if (GameManager* gm = GameManager::instance) out->push_back(gm->curShieldAniNormalizedTime);
    }
};

struct Played {
    std::vector<engine::TraceEvent> trace;
    std::vector<float> shield;
};

// What a player does, fed the way the platform feeds it (between frames): a tap that starts the level
// (down and up inside one frame), a finger drag right then left, a mouse drag, and uneven frame times.
void Script(int frame, engine::Input& in) {
    if (frame == 30) {
        in.FingerDown(0, {540, 900});
        in.FingerUp(0, {540, 900});
    }
    if (frame == 50) in.FingerDown(0, {540, 900});
    if (frame > 50 && frame <= 90) in.FingerMove(0, {540.f + 9.5f * (frame - 50), 900});
    if (frame > 90 && frame <= 150) in.FingerMove(0, {920.f - 12.25f * (frame - 90), 910});
    if (frame == 151) in.FingerUp(0, {185, 910});
    if (frame == 170) {
        in.MouseMove({500, 800});
        in.MouseButton(0, true);
    }
    if (frame > 170 && frame <= 200) in.MouseMove({500.f - 7.f * (frame - 170), 800});
    if (frame == 201) in.MouseButton(0, false);
}

float FrameTime(int frame) { return frame % 3 == 0 ? 1.f / 50.f : 1.f / 60.f; }

constexpr int kFrames = 240;
constexpr uint32_t kSeed = 20240601u;

class Replay : public ::testing::Test {
protected:
    // A game as the program starts it: the engine services, then the booted game and a watch.
    struct Game {
        testkit::GameWorld g;
        std::vector<float> shield;
        explicit Game(uint32_t seed) {
            g.world->random().Seed(seed);
            app::AddEngineServices(*g.world, false);
            g.Boot();
            engine::Node* watch = g.world->CreateNode("ShieldWatch");
            watch->DontDestroyOnLoad();
            watch->AddComponent<ShieldWatch>()->out = &shield;
        }
        ~Game() { g.world->Shutdown(); }
        Played Result() const { return Played{g.world->trace().events(), shield}; }
    };

    testsupport::TempFolder folder;
};

TEST_F(Replay, ARecordedRunPlayedBackTracesTheSameEventsAndSteersTheSame) {
    const std::filesystem::path file = folder.path() / "run.jsonl";
    Played recorded;
    {
        // The device's clock at the start, as the program records it; the recorded run's clock goes on with
        // the frame times, as the replay's does.
        double elapsed = 0.0;
        constexpr int64_t kStartMillis = 1766552400000;  // 2025-12-24 05:00 UTC
        engine::Device::SetClock([&elapsed] {
            const int64_t now = kStartMillis + static_cast<int64_t>(elapsed * 1000.0);
            return engine::LocalDateTimeAt(now / 1000, 3600, static_cast<int>(now % 1000));
        });
        Game game(kSeed);
        engine::RecordingInfo info;
        info.format = ProductNames::RECORDING_FORMAT;
        info.seed = kSeed;
        info.screen = engine::Vec2(1080, 1920);
        info.clockMillis = kStartMillis;
        info.clockUtcOffset = 3600;
        auto recorder = engine::InputRecorder::Open(file, info);
        ASSERT_TRUE(recorder);
        engine::World& world = *game.g.world;
        for (int frame = 0; frame < kFrames; ++frame) {
            Script(frame, world.input());
            world.Frame(FrameTime(frame));
            elapsed += FrameTime(frame);
            recorder->Write(FrameTime(frame), world.input());
        }
        recorded = game.Result();
        engine::Device::SetClock(nullptr);  // its count of the frames' time goes out of scope here
    }
    ASSERT_FALSE(recorded.trace.empty());
    const auto [low, high] = std::minmax_element(recorded.shield.begin(), recorded.shield.end());
    ASSERT_LT(*low, 0.3f) << "the script steers the shield to both sides";
    ASSERT_GT(*high, 0.7f);

    app::FrameInput replay;
    ASSERT_TRUE(replay.LoadReplay(file.string()));
    ASSERT_EQ(replay.replaySeed(), kSeed);
    Game game(*replay.replaySeed());
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::RunHeadless(*game.g.world, options, &replay), 0);
    const Played replayed = game.Result();

    EXPECT_EQ(replayed.shield, recorded.shield);
    ASSERT_EQ(replayed.trace.size(), recorded.trace.size());
    for (size_t i = 0; i < recorded.trace.size(); ++i) {
        const engine::TraceEvent& a = recorded.trace[i];
        const engine::TraceEvent& b = replayed.trace[i];
        SCOPED_TRACE("event " + std::to_string(i) + ": " + a.event + " " + a.fields.dump());
        EXPECT_EQ(a.event, b.event);
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.gameTime, b.gameTime);  // the frame times came from the file
        EXPECT_EQ(a.fields, b.fields);
    }
}

// The game turns the device's time into the system clock's, which overflows past its last millisecond
// (2262-04-11 with nanosecond ticks). A replay whose clock starts there plays on with its clock held at it.
TEST_F(Replay, AClockStartedAtTheLatestMomentTheSystemClockHoldsStaysThere) {
    constexpr int64_t kLatest = engine::RecordingInfo::kLatestClockMillis;
    const std::filesystem::path file = folder.path() / "late.jsonl";
    std::ofstream(file) << "{\"format\":\"bulwark-input\",\"version\":1,\"clock\":[" << kLatest
                        << ",3600]}\n{\"dt\":0.5}\n{\"dt\":0.5}\n";
    app::FrameInput replay;
    ASSERT_TRUE(replay.LoadReplay(file.string()));
    engine::Input input;
    float dt = 0.f;
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(replay.Next(input, dt));
        replay.Done(dt, input);
        const engine::LocalDateTime now = engine::Device::LocalNow();
        EXPECT_EQ(engine::UnixSeconds(now) * 1000 + now.millisecond, kLatest);
        EXPECT_EQ(now.utcOffsetSeconds, 3600);
    }
}

}  // namespace
