// Haptic pulses: recorded with their strengths, seen by the hook and the World's trace, and harmless on a
// machine without a controller.
#include <gtest/gtest.h>

#include "engine/platform/Haptics.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {

// The recorded pulses and the hook are static, so the record is emptied before each test as well
// as after it; otherwise the counts would include another test's pulses.
struct HapticsTest : ::testing::Test {
    HapticsTest() { Haptics::ClearPulses(); }
    ~HapticsTest() override {
        // A test's hook may refer to its local variables, so it is removed even when the test ends
        // early.
        Haptics::SetHook(nullptr);
        Haptics::ClearPulses();
    }
};

// Pulses from a component, the way the game gives them.
struct Buzzer : Component {
    // Pulses at every Update, so each frame gives the trace something to record.
    void Update() override { Haptics::Pulse(HapticStrength::Heavy); }
};

}  // namespace

TEST_F(HapticsTest, PulsesAreRecordedInOrderWithTheirStrengths) {
    using S = HapticStrength;
    for (S s : {S::Light, S::Medium, S::Heavy, S::Light}) Haptics::Pulse(s);
    EXPECT_EQ(Haptics::pulses(), (std::vector<S>{S::Light, S::Medium, S::Heavy, S::Light}));
    Haptics::ClearPulses();
    EXPECT_TRUE(Haptics::pulses().empty());
}

TEST_F(HapticsTest, TheHookSeesEachPulse) {
    std::vector<HapticStrength> seen;
    // The hook writes to a local vector and is taken off again before the second pulse. That pulse
    // is still recorded, which is why one is seen but two are counted: the hook does not replace
    // the record.
    Haptics::SetHook([&](HapticStrength s) { seen.push_back(s); });
    Haptics::Pulse(HapticStrength::Medium);
    Haptics::SetHook(nullptr);
    Haptics::Pulse(HapticStrength::Heavy);
    EXPECT_EQ(seen, std::vector<HapticStrength>{HapticStrength::Medium});
    EXPECT_EQ(Haptics::pulses().size(), 2u);
}

TEST_F(HapticsTest, StrengthsHaveRisingRumblesAndNames) {
    struct Case {
        HapticStrength strength;
        int ms;
        const char* name;
    };
    // The rumble's length rises with the strength: 15, 30, then 50 milliseconds.
    for (Case k : {Case{HapticStrength::Light, 15, "Light"}, Case{HapticStrength::Medium, 30, "Medium"},
                   Case{HapticStrength::Heavy, 50, "Heavy"}}) {
        EXPECT_EQ(Haptics::RumbleMilliseconds(k.strength), k.ms);
        EXPECT_STREQ(Haptics::Name(k.strength), k.name);
    }
}

TEST_F(HapticsTest, PulsesDuringAFrameReachTheWorldsTrace) {
    World w;
    // Switched on before the frames run, so that their events can be read back below.
    w.trace().KeepInMemory(true);
    w.CreateNode("buzzer")->AddComponent<Buzzer>();
    w.Frame(0.02f);
    w.Frame(0.02f);
    auto events = w.trace().Of("haptic");
    // Stops the test here if nothing was traced, since the next line reads the first event.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].fields["strength"], "Heavy");
}

TEST_F(HapticsTest, ALongSessionKeepsTheRecentPulsesOnly) {
    // Five times the limit, plus one heavy pulse, is enough to force old pulses out. The record
    // may hold anything from one to two limits' worth, so the exact moment of trimming is left
    // open, but the newest pulse must be the last one.
    for (size_t i = 0; i < 5 * Haptics::kRecordLimit; ++i) Haptics::Pulse(HapticStrength::Light);
    Haptics::Pulse(HapticStrength::Heavy);
    EXPECT_GE(Haptics::pulses().size(), Haptics::kRecordLimit);
    EXPECT_LE(Haptics::pulses().size(), 2 * Haptics::kRecordLimit);
    EXPECT_EQ(Haptics::pulses().back(), HapticStrength::Heavy);
}
