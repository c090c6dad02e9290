// The clocks' settings refuse values that would stop the frame from ending,
// and a frame runs a bounded number of fixed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Counts the fixed steps that the world hands to its services, which shows how many a frame ran.
struct StepCounter : Service {
    int steps = 0;
    void FixedStep(float) override { ++steps; }
};

// Silences the log's echo for its scope and counts the lines logged meanwhile. The destructor
// turns the echo back on even when a failed ASSERT leaves the test early.
struct QuietLog {
    long long before = Log::count();
    QuietLog() { Log::SetEcho(false); }
    ~QuietLog() { Log::SetEcho(true); }
    long long lines() const { return Log::count() - before; }
    static std::string last() { return Log::Recent().back().text; }
};
}  // namespace

TEST(Time, SettingsRefuseValuesThatWouldStallTheClocks) {
    struct Case {
        const char* setting;
        float value;
    };
    const Case cases[] = {
        {"timeScale", kNaN},        {"timeScale", kInf},         {"timeScale", -1.f},        {"timeScale", 1e6f},
        {"fixedDeltaTime", 0.f},    {"fixedDeltaTime", kNaN},    {"fixedDeltaTime", -0.02f}, {"fixedDeltaTime", kInf},
        {"maximumDeltaTime", 0.f},  {"maximumDeltaTime", kNaN},  {"maximumDeltaTime", kInf}, {"maximumDeltaTime", -1.f},
        {"maximumFixedSteps", 0.f}, {"maximumFixedSteps", -3.f},
    };
    for (const Case& k : cases) {
        // Each case has a fresh world, so one setting cannot affect the next.
        World w;
        Time& t = w.time();
        const std::string setting = k.setting;
        // Made after the world, so the count covers only what the setting itself logs.
        QuietLog quiet;
        float before = 0.f, after = 0.f;
        if (setting == "timeScale") {
            before = t.timeScale;
            t.timeScale = k.value;
            after = t.timeScale;
        } else if (setting == "fixedDeltaTime") {
            before = t.fixedDeltaTime;
            t.fixedDeltaTime = k.value;
            after = t.fixedDeltaTime;
        } else if (setting == "maximumDeltaTime") {
            before = t.maximumDeltaTime;
            t.maximumDeltaTime = k.value;
            after = t.maximumDeltaTime;
        } else {
            before = static_cast<float>(t.maximumFixedSteps);
            // This limit is a whole number, so the table's float is converted on the way in and
            // back again to compare.
            t.maximumFixedSteps = static_cast<int>(k.value);
            after = static_cast<float>(t.maximumFixedSteps);
        }
        EXPECT_EQ(after, before) << setting << " = " << k.value << " is refused";
        // Has to stop the test on failure, because last() reads the newest log entry and needs one
        // to exist.
        ASSERT_EQ(quiet.lines(), 1) << setting << " = " << k.value;
        EXPECT_NE(quiet.last().find(setting), std::string::npos) << quiet.last();
        // Runs a frame with the refused value behind it: the frame must come to an end and leave
        // the clock finite.
        w.Frame(0.02f);
        EXPECT_TRUE(std::isfinite(w.time().time()));
    }
}

TEST(Time, SettingsTakeSoundValues) {
    World w;
    QuietLog quiet;
    // Zero is a valid scale that pauses game time, unlike the negative values refused above.
    w.time().timeScale = 0.f;
    w.time().timeScale = 2.5f;
    w.time().fixedDeltaTime = 0.01f;
    w.time().maximumDeltaTime = 1.f;
    w.time().maximumFixedSteps = 20;
    EXPECT_EQ(quiet.lines(), 0);
    EXPECT_FLOAT_EQ(w.time().timeScale, 2.5f);
    EXPECT_FLOAT_EQ(w.time().fixedDeltaTime, 0.01f);
    EXPECT_FLOAT_EQ(w.time().maximumDeltaTime, 1.f);
    EXPECT_EQ(w.time().maximumFixedSteps.value(), 20);
}

TEST(Time, AFrameTimeThatIsNotANumberCountsAsNoTime) {
    for (float dt : {kNaN, kInf, -kInf, -0.5f}) {
        World w;
        auto& counter = w.AddService<StepCounter>();
        QuietLog quiet;
        w.Frame(dt);
        // The second bad frame shows that the log line is not repeated.
        w.Frame(dt);
        EXPECT_EQ(w.time().time(), 0.0) << dt;
        EXPECT_EQ(w.time().unscaledTime(), 0.0) << dt;
        EXPECT_EQ(counter.steps, 0) << dt;
        EXPECT_EQ(w.time().frameCount(), 2) << "the frames themselves still run";
        // NaN is unequal to everything, so it enters this branch along with the two infinities.
        // The negative time is left out of the check on log lines.
        if (dt != -0.5f) {
            EXPECT_EQ(quiet.lines(), 1) << "said once, not every frame";
        }
        // One fixed step of 0.02 s is due, which shows that the bad values left nothing behind in
        // the clocks.
        w.Frame(0.02f);
        EXPECT_EQ(counter.steps, 1) << "the clocks go on from there";
        }
}

TEST(Time, AFrameRunsAtMostTheMaximumFixedStepsAndDropsTheRest) {
    World w;
    auto& counter = w.AddService<StepCounter>();
    // With the longest frame time raised to 10 s, all of the 5 s counts. That makes 5 / 0.02
    // steps, and it is the step limit that cuts them.
    w.time().maximumDeltaTime = 10.f;
    w.Frame(5.f);  // 250 steps due
    EXPECT_EQ(counter.steps, w.time().maximumFixedSteps.value());
    counter.steps = 0;
    w.Frame(0.02f);
    // If the remainder were kept, this short frame would run up to the limit again and the world
    // would lag for many frames.
    EXPECT_EQ(counter.steps, 1) << "the dropped steps are not run later";

    counter.steps = 0;
    w.time().fixedDeltaTime = 0.0001f;
    w.time().timeScale = 100.f;
    // 0.1 s at scale 100 is 10 s of game time, or 100000 steps of 0.0001 s. Each setting is
    // accepted alone, and the limit still bounds them together.
    w.Frame(0.1f);
    EXPECT_EQ(counter.steps, w.time().maximumFixedSteps.value());
}
