// Delayed calls of an operation by name, in game time.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {
// At this step a delay of 0.1 s is 5 frames and one of 0.5 s is 25.
constexpr float kDt = 0.02f;

struct Caller : Component {
    // Holds the frame number of each run, so a test checks both how often and when the operation
    // ran.
    std::vector<long long> fired;
    void Awake() override { DefineOperation("GameStart", [this] { fired.push_back(world().time().frameCount()); }); }
};

struct Fixture : ::testing::Test {
    World w;
    Caller* c = w.CreateNode("controller")->AddComponent<Caller>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Frame(kDt);
    }
};
}  // namespace

TEST_F(Fixture, FiresOnceWhenGameTimeReachesTheDelayAcrossTimeScales) {
    struct Case {
        float scale;
        long long frame;  // -1: not within 100 frames
    };
    // At scale 0.5 a frame adds only 0.01 s of game time, so the 0.5 s delay takes 50 frames. At
    // scale 0 game time stands still and the call stays pending.
    for (Case k : {Case{1.f, 25}, Case{0.5f, 50}, Case{0.f, -1}}) {
        // A new world for each case starts the frame count from zero again, which the expected
        // frames depend on.
        World world;
        auto* caller = world.CreateNode("controller")->AddComponent<Caller>();
        world.time().timeScale = k.scale;
        caller->Invoke("GameStart", 0.5f);
        for (int i = 0; i < 100; ++i) world.Frame(kDt);
        if (k.frame < 0) {
            EXPECT_TRUE(caller->fired.empty()) << "scale " << k.scale;
            EXPECT_TRUE(caller->IsInvoking("GameStart"));
        } else {
            EXPECT_EQ(caller->fired, std::vector<long long>{k.frame}) << "scale " << k.scale;
        }
    }
}

TEST_F(Fixture, CancelAndIsInvoking) {
    c->Invoke("GameStart", 0.1f);
    EXPECT_TRUE(c->IsInvoking("GameStart"));
    c->CancelInvoke("GameStart");
    EXPECT_FALSE(c->IsInvoking("GameStart"));
    // The call was due on frame 5, so ten frames go well past it.
    Run(10);
    EXPECT_TRUE(c->fired.empty());
}

TEST_F(Fixture, RepeatingCallsKeepTheirPeriod) {
    // The first number is the delay to the first call and the second the period: 5 frames, then 10
    // between calls.
    c->InvokeRepeating("GameStart", 0.1f, 0.2f);
    Run(25);  // 0.1, 0.3, 0.5 s
    EXPECT_EQ(c->fired, (std::vector<long long>{5, 15, 25}));
}

TEST_F(Fixture, DestroyedOwnerCancelsItsCallsAndUnknownNamesAreLogged) {
    c->Invoke("GameStart", 0.1f);
    // The call is still pending here and would come due on frame 5, within the run below, when its
    // component is already gone.
    w.Destroy(&c->node());
    Run(10);
    Log::SetEcho(false);
    auto* other = w.CreateNode("other")->AddComponent<Caller>();
    // The name is not looked for in a way that fails the caller: the call is accepted, and after
    // two frames the last log entry must name it.
    other->Invoke("NoSuchThing", 0.f);
    Run(2);
    Log::SetEcho(true);
    EXPECT_NE(Log::Recent().back().text.find("NoSuchThing"), std::string::npos);
}

TEST_F(Fixture, FiredCallsAreTraced) {
    // Turned on before the call fires, so that Of can read the record back. A delay of 0.02 s is
    // one frame, hence frame 1.
    w.trace().KeepInMemory(true);
    c->Invoke("GameStart", 0.02f);
    Run(2);
    auto calls = w.trace().Of("invoke");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fields["operation"], "GameStart");
    EXPECT_EQ(calls[0].fields["node"], "controller");
    EXPECT_EQ(calls[0].frame, 1);
}
