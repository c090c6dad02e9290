// Vibration as the player feels it: the strength each intensity gives, and the vibration setting, which
// when off gives no pulse and never binds the device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "game/audio/Haptics.h"
#include "tests/support/TestSupport.h"

namespace {

using S = engine::HapticStrength;

// A fresh store and world for each test or case, with the vibration state put back to its
// beginning. The pulses and the device binding are static and outlive a world, so without the
// reset one case would see what another left. Members are destroyed in reverse order: the world
// goes before the store it points to, and the store before its folder.
struct HapticWorld {
    explicit HapticWorld(int haptic = -1) {
        engine::Log::SetEcho(false);
        store = engine::Store::Open(folder.path() / "data");
        // A negative value stores nothing, which leaves the setting at its default.
        if (haptic >= 0) store->SetInt("Haptic", haptic);
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->trace().KeepInMemory(true);
        engine::Haptics::ClearPulses();
        // Makes the device look unbound again, so that a test can see whether a pulse binds it.
        Haptics::androidInited = false;
        Haptics::hostView = nullptr;
    }
    ~HapticWorld() {
        engine::Haptics::ClearPulses();
        engine::Log::SetEcho(true);
    }
    testsupport::TempFolder folder;
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::World> world;
};

}  // namespace

TEST(Haptics, EachIntensityGivesItsStrength) {
    HapticWorld w;
    struct Case {
        float intensity;
        S strength;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The bounds are 0.33 and 0.66, each belonging to the stronger side: 0.32 is light, 0.33
    // medium, 0.6599 still medium, 0.66 heavy. The sign is ignored, so -0.5 is medium like 0.5.
    // NaN, which is below no bound, comes out heavy.
    const Case cases[] = {
        {0.32f, S::Light}, {0.5f, S::Medium}, {1.0f, S::Heavy},   {-2.0f, S::Heavy},  {nan, S::Heavy},
        {0.f, S::Light},   {-0.1f, S::Light}, {0.33f, S::Medium}, {-0.5f, S::Medium}, {0.6599f, S::Medium},
        {0.66f, S::Heavy}, {inf, S::Heavy},   {-inf, S::Heavy},
    };
    for (const Case& k : cases) {
        engine::Haptics::ClearPulses();
        Haptics::Feedback(k.intensity);
        // An assertion that stops the test, because the next line reads the first pulse.
        ASSERT_EQ(engine::Haptics::pulses().size(), 1u) << k.intensity;
        EXPECT_EQ(engine::Haptics::pulses()[0], k.strength) << k.intensity;
    }
    engine::Haptics::ClearPulses();
    Haptics::Feedback();
    EXPECT_EQ(engine::Haptics::pulses(), std::vector<S>{S::Medium}) << "the default intensity is 0.5";
    auto events = w.world->trace().Of("haptic");
    ASSERT_FALSE(events.empty());
    // The trace is not cleared between cases, so the last event is the one from the call without
    // an argument.
    EXPECT_EQ(events.back().fields["strength"], "Medium") << "each pulse is in the trace";
}

TEST(Haptics, TheStrengthsByNameAndTheDeviceSide) {
    HapticWorld w;
    Haptics::Feedback(HapticIntensity::Light);
    Haptics::Feedback(HapticIntensity::Heavy);
    Haptics::SetVibratorAndroid(7);  // any level past medium is heavy
    // The pulses are not cleared between the three calls, so their order is checked too.
    EXPECT_EQ(engine::Haptics::pulses(), (std::vector<S>{S::Light, S::Heavy, S::Heavy}));
}

TEST(Haptics, VibrationOffGivesNoPulseAndNeverBindsTheDevice) {
    struct Case {
        int haptic;  // stored "Haptic"; -1: never stored
        bool pulses;
    };
    // Any stored value but 0 lets pulses through, so 2 counts as on.
    const Case cases[] = {{-1, true}, {1, true}, {0, false}, {2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("Haptic " + std::to_string(k.haptic));
        HapticWorld w(k.haptic);
        const long long lines = engine::Log::count();
        Haptics::Feedback(1.0f);
        Haptics::Feedback(HapticIntensity::Light);
        Haptics::Feedback(0.5f);
        EXPECT_EQ(engine::Haptics::pulses().size(), k.pulses ? 3u : 0u);
        EXPECT_EQ(Haptics::androidInited, k.pulses);
        EXPECT_EQ(Haptics::hostView != nullptr, k.pulses);
        // Three pulses but one line: binding the device is what gets logged, and it happens only
        // on the first. With the setting off nothing is bound, so nothing is logged.
        EXPECT_EQ(engine::Log::count() - lines, k.pulses ? 1 : 0) << "bound once, on the first pulse";
    }
}
