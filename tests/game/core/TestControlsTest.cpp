// The test controls are in the game as built by default (keys A and Z, the HUD's coin-flight and toast
// controls) and not at all in a build without them (BULWARK_TEST_CONTROLS=OFF, a store release). Each test
// holds in both builds: what it expects follows the build.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestKit.h"

namespace {

constexpr bool kBuiltIn = BULWARK_TEST_CONTROLS;

TEST(TestControls, TheKeysAAndZActOnlyWhenBuiltIn) {
    testkit::GameWorld g;
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.Frames(1);
    Warrilor* warrior = g.gm()->warrilor;
    const size_t waves = g.world->trace().Of("wave").size();
    g.world->input().KeyPress(engine::Key::A);
    g.world->input().KeyPress(engine::Key::Z);
    g.Frames(1);
    EXPECT_EQ(warrior->running, kBuiltIn) << "A: the end-of-level run";
    EXPECT_EQ(g.world->trace().Of("wave").size() > waves, kBuiltIn) << "A: a second fight";
    ASSERT_TRUE(warrior->characterAni);
    EXPECT_EQ(warrior->characterAni->IsTriggerSet(G::ANIMATION_THROW_SHILED), kBuiltIn) << "Z: the throw";
}

TEST(TestControls, TheHudHasItsCoinAndToastControlsOnlyWhenBuiltIn) {
    testkit::GameWorld g;
    g.Boot();
    g.Frames(30);
    for (const char* control : {"Canvas/PlayUI/TestFlyMoney", "Canvas/PlayUI/TestToast"})
        EXPECT_EQ(g.world->FindIncludingInactive(control) != nullptr, kBuiltIn) << control;
}

}  // namespace
