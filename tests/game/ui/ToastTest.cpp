// Toasts: the element found under "Canvas" while it waits inactive, the fade-hold-fade timing on game time,
// a second toast cut short by the first one's end, time standing still, and scenes without an element.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/trace/Trace.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/ToastBuilder.h"
#include "game/ui/Label.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"

namespace {

// At 0.02 s a frame, a 0.2 s fade takes about ten frames, and the tolerance of 2.5 * kDt used
// below is 0.05 s.
constexpr float kDt = 0.02f;

class Toasts : public ::testing::Test {
protected:
    // The toast is built before "Panel" so that it does not start as the last child. Otherwise the
    // test that Show draws it over its siblings would pass without any move.
    void SetUp() override {
        engine::Log::SetEcho(false);
        world.trace().KeepInMemory(true);
        canvas = engine::ui::MakeCanvas(world, "Canvas");
        toast = ToastBuilder::Build(canvas);
        engine::ui::MakeNode(canvas, "Panel", engine::ui::Placement::Fill());  // drawn after the toast
        world.Frame(kDt);
    }
    // Runs frames until the toast is gone (or `limit` seconds pass); the game time it took.
    double RunUntilHidden(double limit = 5.0) {
        // Measures from this call only, so callers add the time they have already run. The limit
        // is read from the same game clock, so call this only while game time moves.
        const double start = world.time().time();
        while (toast->node().activeSelf() && world.time().time() - start < limit) world.Frame(kDt);
        return world.time().time() - start;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.1 s gives five frames even if the division
        // lands just below 5. It counts frames, not game time, so it also ends when timeScale is
        // 0.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) world.Frame(kDt);
    }
    float alpha() const { return toast->cg->alpha; }

    engine::World world;
    engine::Node* canvas = nullptr;
    // Both pointers are borrowed from the world, and neither may be used after the canvas is
    // destroyed.
    Toast* toast = nullptr;
};

}  // namespace

TEST_F(Toasts, AToastFadesInHoldsAndFadesOutOnGameTime) {
    ASSERT_FALSE(toast->node().activeSelf()) << "the element waits inactive";
    // An unusual colour, so that giving it back at the end can be told from a reset to white.
    toast->toastText->color = engine::Vec4(1.f, 0.5f, 0.f, 1.f);
    ToastManager::Show("Saved", 1.f);
    EXPECT_TRUE(toast->node().activeSelf());
    EXPECT_EQ(toast->toastText->text, "Saved");
    EXPECT_EQ(canvas->children().back().get(), &toast->node()) << "drawn over its siblings";
    ASSERT_EQ(world.trace().Of("toast").size(), 1u);
    EXPECT_EQ(world.trace().Of("toast")[0].fields["text"], "Saved");

    Run(0.1);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.7f) << "half way through the 0.2 s fade";
    Run(0.2);
    EXPECT_EQ(alpha(), 1.f) << "held fully shown";
    Run(0.8);
    EXPECT_EQ(alpha(), 1.f);
    // 0.1 + 0.2 + 0.8 = 1.1 s have run by now, which leaves the last 0.1 s of the hold and the
    // fade out.
    const double gone = 1.1 + RunUntilHidden();
    EXPECT_NEAR(gone, 1.4, 2.5 * kDt) << "0.2 s in, 1 s held, 0.2 s out";
    EXPECT_EQ(alpha(), 0.f);
    EXPECT_EQ(toast->toastText->color, engine::Vec4(1.f, 0.5f, 0.f, 1.f)) << "the text's colour is given back";
}

TEST_F(Toasts, AZeroDurationFadesInAndStraightOut) {
    ToastManager::Show("Quick", 0.f);
    EXPECT_NEAR(RunUntilHidden(), 0.4, 2.5 * kDt);
}

TEST_F(Toasts, ASecondToastReplacesTheTextAndIsCutShortByTheFirstOnesEnd) {
    ToastManager::Show("first", 1.f);
    Run(0.6);
    // Shown at 0.6 s, this toast would last until about 2.0 s by itself, but the first one's end
    // comes at 1.4 s.
    ToastManager::Show("second", 1.f);
    EXPECT_EQ(toast->toastText->text, "second") << "at once";
    const double gone = 0.6 + RunUntilHidden();
    EXPECT_NEAR(gone, 1.4, 2.5 * kDt) << "the first display's end hides the element, and ends the second";
    // Runs on to about 2.4 s, past the moment when the second display would have ended.
    Run(1.0);
    EXPECT_FALSE(toast->node().activeSelf()) << "the second display does not come back";
}

TEST_F(Toasts, WhileTimeStandsStillAToastStaysAsItIs) {
    ToastManager::Show("Frozen", 1.f);
    Run(0.1);
    world.time().timeScale = 0.f;
    const float held = alpha();
    Run(3.0);
    EXPECT_TRUE(toast->node().activeSelf());
    EXPECT_EQ(alpha(), held);
    world.time().timeScale = 1.f;
    // 0.1 s of the 1.4 s passed before the stop, so 1.3 s remain. The 3 s of frozen frames must
    // not count.
    EXPECT_NEAR(RunUntilHidden(), 1.3, 2.5 * kDt);
}

TEST_F(Toasts, ANewSceneIsFoundAfreshAndOneWithoutAnElementIsReportedOnce) {
    ToastManager::Show("old scene", 0.f);
    world.Destroy(canvas);
    world.Frame(kDt);
    // The manager's reference must turn empty with the destroyed element, so that the next Show
    // searches again instead of reaching into the old scene.
    EXPECT_FALSE(ToastManager::curToast) << "gone with its scene";

    const long long before = engine::Log::count();
    ToastManager::Show("nowhere");
    ToastManager::Show("nowhere again");
    EXPECT_EQ(engine::Log::count(), before + 1) << "logged once";

    engine::Node* next = engine::ui::MakeCanvas(world, "Canvas");
    Toast* nextToast = ToastBuilder::Build(next);
    // No reset is called between the scenes: the failed searches before must not keep the new
    // element from being found.
    ToastManager::Show("new scene");
    EXPECT_EQ(ToastManager::curToast.get(), nextToast);
    EXPECT_EQ(nextToast->toastText->text, "new scene");
}
