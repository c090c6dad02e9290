// Controller rumble for real, through SDL's virtual controllers: a haptic pulse reaches a controller once
// the controllers are started, whether it was connected before or plugged in after; without them, or
// without a controller, a pulse is only recorded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Controllers.h"
#include "engine/platform/Haptics.h"

using namespace engine;

namespace {

struct Pad {
    std::vector<Uint16> rumbles;  // the low-frequency motor's strength, per rumble
    int index = -1;

    Pad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16 low, Uint16) {
            static_cast<Pad*>(self)->rumbles.push_back(low);
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~Pad() {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

// The joystick layer on its own, so that a pad can be connected before the controllers start.
struct Joysticks {
    Joysticks() { ok = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0; }
    ~Joysticks() { SDL_QuitSubSystem(SDL_INIT_JOYSTICK); }
    bool ok;
};

struct ControllersTest : ::testing::Test {
    ControllersTest() {
        Log::SetEcho(false);
        Haptics::ClearPulses();
    }
    ~ControllersTest() override {
        Haptics::ClearPulses();
        Log::SetEcho(true);
    }
};

}  // namespace

TEST_F(ControllersTest, APadConnectedBeforeTheStartRumblesWithEachPulsesStrength) {
    Joysticks joysticks;
    ASSERT_TRUE(joysticks.ok) << SDL_GetError();
    Pad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    Haptics::Pulse(HapticStrength::Heavy);
    EXPECT_TRUE(pad.rumbles.empty()) << "not before the controllers are started";

    {
        Controllers controllers;
        EXPECT_TRUE(Controllers::running());
        EXPECT_EQ(Controllers::count(), 1);
        for (HapticStrength s : {HapticStrength::Light, HapticStrength::Medium, HapticStrength::Heavy})
            Haptics::Pulse(s);
        ASSERT_EQ(pad.rumbles.size(), 3u);
        EXPECT_LT(pad.rumbles[0], pad.rumbles[1]);
        EXPECT_LT(pad.rumbles[1], pad.rumbles[2]);
        EXPECT_EQ(pad.rumbles[2], 0xFFFF);
    }
    EXPECT_FALSE(Controllers::running());
    const size_t stopped = pad.rumbles.size();  // closing a controller stills its motors
    Haptics::Pulse(HapticStrength::Heavy);
    EXPECT_EQ(pad.rumbles.size(), stopped) << "nothing once they are stopped";
    EXPECT_EQ(Haptics::pulses().size(), 5u) << "every pulse is recorded all the same";
}

TEST_F(ControllersTest, APadPluggedInLaterIsOpenedAtTheNextPulse) {
    Controllers controllers;
    ASSERT_TRUE(Controllers::running());
    EXPECT_FALSE(Controllers::Rumble(1.f, 30)) << "no pad yet";
    Pad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    Haptics::Pulse(HapticStrength::Medium);
    ASSERT_EQ(pad.rumbles.size(), 1u);
    EXPECT_GT(pad.rumbles[0], 0);
}
