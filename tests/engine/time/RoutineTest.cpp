// Routines: waits in game and real time, frames, end of frame, fixed steps,
// waiting on other routines, and ending with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr float kDt = 0.02f;

struct Host : Component {};

// Lives as a local in a routine and sets the bool when destroyed, which shows a test that the
// routine's frame was really unwound and not just left asleep.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

// Records the number of the frame on which the wait ended; a value still at -1 means it has not.
Routine WaitThenMark(WaitFor wait, int* frameDone, World* w) {
    co_await wait;
    *frameDone = static_cast<int>(w->time().frameCount());
}

// Never ends by itself, so it finishes only when something stops it, and the Flag then reports
// that.
Routine Forever(int* ticks, bool* unwound) {
    Flag f{unwound};
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

// Adds one step before its wait and one after, so the count tells how far it got. The wait is 5
// frames long at kDt.
Routine Child(int* steps) {
    ++*steps;
    co_await Wait(0.1);
    ++*steps;
}

// The co_return makes this a coroutine although it never waits, for the case of awaiting a routine
// that is finished at once.
Routine Instant(int* steps) {
    ++*steps;
    co_return;
}

Routine Parent(int* steps, int* parentDone, World* w) {
    co_await Child(steps);
    co_await Instant(steps);
    *parentDone = static_cast<int>(w->time().frameCount());
}

Routine AwaitHandle(RoutineHandle h, int* done, World* w) {
    co_await h;
    *done = static_cast<int>(w->time().frameCount());
}

// Waits first, so the exception comes out while a frame resumes the routine and not inside
// StartRoutine.
Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

struct World1 : ::testing::Test {
    World w;
    Host* host = w.CreateNode("host")->AddComponent<Host>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) w.Frame(kDt);
    }
};
}  // namespace

struct WaitCase {
    float timeScale;
    bool realTime;
    int expectedFrame;  // -1: never within 200 frames
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) {
    return out << (c.realTime ? "real" : "game") << " wait at scale " << c.timeScale;
}

// Joins the fixture's world and host with the parameter, so each case gets a world of its own.
class WaitUnderTimeScale : public World1, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitUnderTimeScale, GameWaitsFollowScaleRealWaitsDoNot) {
    const WaitCase c = GetParam();
    w.time().timeScale = c.timeScale;
    int done = -1;
    host->StartRoutine(WaitThenMark(c.realTime ? WaitRealtime(0.5) : Wait(0.5), &done, &w));
    Run(200);
    EXPECT_EQ(done, c.expectedFrame);
}

// 0.5 s at 0.02 s a frame: game time reaches it on frame 25 at scale 1 and on
// frame 50 at scale 0.5; never at scale 0. Real time ignores the scale.
INSTANTIATE_TEST_SUITE_P(Routine, WaitUnderTimeScale,
                         ::testing::Values(WaitCase{1.f, false, 25}, WaitCase{0.5f, false, 50},
                                           WaitCase{0.f, false, -1}, WaitCase{1.f, true, 25},
                                           WaitCase{0.5f, true, 25}, WaitCase{0.f, true, 25}),
                         [](const auto& info) {
                             const WaitCase& c = info.param;
                             // Test names may hold only letters, digits and underscores, so the
                             // scale is written as a percentage: 0.5 becomes "GameAtScale50".
                             return std::string(c.realTime ? "Real" : "Game") + "AtScale" +
                                    std::to_string(static_cast<int>(c.timeScale * 100));
                         });

TEST_F(World1, StartRunsAtOnceUpToTheFirstWaitAndZeroWaitEndsNextFrame) {
    int steps = 0;
    host->StartRoutine(Child(&steps));
    EXPECT_EQ(steps, 1);
    int done = -1;
    // Takes the frame count to 1. The zero wait is then asked between frames, does not pass at
    // once, and ends on frame 2.
    Run(1);
    host->StartRoutine(WaitThenMark(Wait(0), &done, &w));
    EXPECT_EQ(done, -1);
    Run(1);
    EXPECT_EQ(done, 2);
}

TEST_F(World1, EndOfFrameWaitAskedDuringThatPassEndsOnTheNextFrame) {
    int first = -1, second = -1;
    struct Chain {
        static Routine Run(int* a, int* b, World* w) {
            // Parameters are copied into the coroutine's frame and so last across the waits;
            // captures of a lambda would stay in the lambda object.
            co_await EndOfFrame();
            *a = static_cast<int>(w->time().frameCount());
            // Asked while the end-of-frame pass of frame 2 is still running. If that same pass
            // served it, both marks would read 2, and a loop on this wait would never let the
            // frame end.
            co_await EndOfFrame();
            *b = static_cast<int>(w->time().frameCount());
        }
    };
    Run(1);
    host->StartRoutine(Chain::Run(&first, &second, &w));
    Run(2);
    EXPECT_EQ(first, 2) << "started between frames: the next frame's end is the first end";
    EXPECT_EQ(second, 3);
}

TEST_F(World1, FixedStepWaitsFollowPhysicsSteps) {
    int done = -1;
    // Each frame adds 0.01 s of game time against a fixed step of 0.02 s, so steps fall on frames
    // 2 and 4. A routine started after frame 2 therefore wakes on 4.
    w.time().timeScale = 0.5f;  // one physics step every other frame
    Run(2);  // frame 2 takes the first step
    host->StartRoutine(WaitThenMark(FixedStep(), &done, &w));
    Run(3);
    EXPECT_EQ(done, 4);
}

TEST_F(World1, AwaitingARoutineWaitsForItsEnd) {
    int steps = 0, parentDone = -1;
    host->StartRoutine(Parent(&steps, &parentDone, &w));
    // Starting the parent also runs the child up to its own first wait, all inside StartRoutine.
    EXPECT_EQ(steps, 1);
    Run(4);
    EXPECT_EQ(parentDone, -1);
    Run(1);  // the child's 0.1 s wait ends on frame 5; the instant one adds no wait
    // Two steps come from Child and one from Instant.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(parentDone, 5);
}

TEST_F(World1, AwaitingAStoppedRoutineResumesOnTheNextFrame) {
    int ticks = 0, done = -1;
    bool unwound = false;
    RoutineHandle h = host->StartRoutine(Forever(&ticks, &unwound));
    host->StartRoutine(AwaitHandle(h, &done, &w));
    Run(2);
    // The awaiting routine is not resumed inside StopRoutine; it goes on in the next frame, which
    // is the third.
    host->StopRoutine(h);
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(unwound) << "stopping destroys the frame and runs its destructors";
    Run(1);
    EXPECT_EQ(done, 3);
}

TEST_F(World1, DestroyingOrDeactivatingTheOwnerEndsItsRoutinesDisablingDoesNot) {
    int ticks = 0;
    bool unwound = false;
    host->StartRoutine(Forever(&ticks, &unwound));
    host->SetEnabled(false);
    Run(2);
    EXPECT_EQ(ticks, 2) << "a disabled component's routines go on";

    // Deactivation ends the routine for good. Activating the node again does not bring it back,
    // which is why each later part starts a new one.
    host->node().SetActive(false);
    EXPECT_TRUE(unwound);
    Run(2);
    EXPECT_EQ(ticks, 2);

    host->node().SetActive(true);
    // The flag was set by the routine that just ended and must be cleared, or the next check would
    // pass without a new unwinding.
    unwound = false;
    host->StartRoutine(Forever(&ticks, &unwound));
    Node* parent = w.CreateNode("parent");
    host->node().SetParent(parent);
    parent->SetActive(false);
    EXPECT_TRUE(unwound) << "deactivating an ancestor ends them too";

    parent->SetActive(true);
    unwound = false;
    host->StartRoutine(Forever(&ticks, &unwound));
    w.Destroy(parent);
    EXPECT_TRUE(unwound) << "destroying ends them at once, not at the end of the frame";
    // Shows that no ended routine is still held in the world's list.
    EXPECT_EQ(w.routines().activeCount(), 0);
}

TEST_F(World1, ARoutineBelongsToTheComponentItWasStartedOn) {
    auto* spawner = w.CreateNode("spawner")->AddComponent<Host>();
    int ticks = 0;
    bool unwound = false;
    // The owner is the component StartRoutine is called on, whichever code makes the call, so
    // stopping the host's routines leaves this one alone.
    spawner->StartRoutine(Forever(&ticks, &unwound));  // started by the host's code
    host->StopAllRoutines();
    EXPECT_FALSE(unwound);
    spawner->StopAllRoutines();
    EXPECT_TRUE(unwound);
}

TEST_F(World1, ARoutineThatDestroysItsOwnNodeRunsOnToItsNextWait) {
    struct SelfDestruct {
        static Routine Run(Host* self, int* after, bool* unwound) {
            Flag f{unwound};
            // Ends the routine's owner while the routine itself is running. Its frame cannot be
            // freed under the code being executed, so the end has to wait for the next co_await.
            self->world().Destroy(&self->node());
            ++*after;  // still running: the frame is ended at the next wait
            co_await NextFrame();
            ++*after;
        }
    };
    int after = 0;
    bool unwound = false;
    host->StartRoutine(SelfDestruct::Run(host, &after, &unwound));
    // The first addition ran after Destroy, and the frame was unwound by the time StartRoutine
    // returned. The second addition is never reached.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(unwound);
    Run(2);
    EXPECT_EQ(after, 1);
}

TEST_F(World1, AnExceptionEndsOnlyThatRoutineWithALogLine) {
    Log::SetEcho(false);
    // The count is taken before the start, so that the check below sees only lines logged since
    // then.
    long long before = Log::count();
    RoutineHandle h = host->StartRoutine(Throws());
    Run(2);
    Log::SetEcho(true);
    EXPECT_TRUE(h.done());
    ASSERT_GT(Log::count(), before);
    EXPECT_NE(Log::Recent().back().text.find("boom"), std::string::npos);
}

TEST_F(World1, InactiveOwnerStartsNothing) {
    int steps = 0;
    host->node().SetActive(false);
    Log::SetEcho(false);
    RoutineHandle h = host->StartRoutine(Child(&steps));
    Log::SetEcho(true);
    // Not even the part before the first wait runs, and the caller gets a handle that is already
    // done.
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(h.done());
}

namespace {
// A component with member routines, started on another component (as the controller starts the spawner's Fight).
struct Spawner : Component {
    int waves = 0;
    // Must point to a bool before Fight is started, because the Flag in its frame writes through
    // it when the routine ends.
    bool* unwound = nullptr;
    Routine Fight() {
        Flag f{unwound};
        for (;;) {
            co_await NextFrame();
            ++waves;  // reads `this`: must never run once the spawner is gone
        }
    }
    Routine Volley() const {
        co_await NextFrame();
        co_await NextFrame();
    }
};

// A free routine that takes its component by reference runs with it as a member routine does.
Routine Drill(Spawner& s) {
    for (;;) {
        co_await NextFrame();
        ++s.waves;
    }
}

// Takes the component by pointer and, unlike Drill, goes on after the component is destroyed. It
// must therefore not touch s once the await returns.
Routine Wave(Spawner* s, int* after) {
    co_await s->Fight();
    ++*after;
}
}  // namespace

TEST_F(World1, AMemberRoutineStartedOnAnotherComponentEndsWhenItsOwnComponentIsDestroyed) {
    auto* spawner = w.CreateNode("spawner")->AddComponent<Spawner>();
    bool unwound = false;
    spawner->unwound = &unwound;
    RoutineHandle h = host->StartRoutine(spawner->Fight());
    Run(2);
    EXPECT_EQ(spawner->waves, 2);

    // The host started Fight, so stopping the spawner's own routines does not reach it, and
    // neither does switching the spawner's node off and on.
    spawner->StopAllRoutines();
    spawner->node().SetActive(false);
    spawner->node().SetActive(true);
    EXPECT_FALSE(h.done()) << "only the destruction of the code's component ends it, not its stop or deactivation";

    RoutineHandle drill = host->StartRoutine(Drill(*spawner));
    // Both routines use the spawner's memory while the host owns them. They have to end inside
    // Destroy, before another frame could resume them.
    w.Destroy(&spawner->node());
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(h.done());
    EXPECT_TRUE(drill.done());
    Run(3);
    EXPECT_EQ(w.routines().activeCount(), 0);
}

TEST_F(World1, AnAwaitedMemberRoutineEndsWithItsComponentAndTheAwaiterGoesOn) {
    auto* spawner = w.CreateNode("spawner")->AddComponent<Spawner>();
    bool unwound = false;
    spawner->unwound = &unwound;
    int after = 0;
    RoutineHandle parent = host->StartRoutine(Wave(spawner, &after));
    Run(2);
    w.Destroy(&spawner->node());
    EXPECT_TRUE(unwound);
    // Fight ended with its component, and the routine awaiting it resumes on the next frame, just
    // as after a stop.
    Run(2);
    EXPECT_EQ(after, 1) << "the awaiting routine, the host's own code, resumes";
    EXPECT_TRUE(parent.done());
}

TEST_F(World1, AMemberRoutineOfADestroyedComponentIsNotStarted) {
    auto* spawner = w.CreateNode("spawner")->AddComponent<Spawner>();
    bool unwound = false;
    spawner->unwound = &unwound;
    const Spawner* constSpawner = spawner;
    RoutineHandle volley = host->StartRoutine(constSpawner->Volley());
    // Destroys the component alone and leaves its node, which is enough to end the routine.
    w.Destroy(spawner);
    EXPECT_TRUE(volley.done()) << "a const member routine is tied to its component too";
    Log::SetEcho(false);
    // Calling Fight only creates the routine; its body would begin in StartRoutine. As the start
    // is refused, the Flag is never constructed and unwound stays false.
    RoutineHandle late = host->StartRoutine(spawner->Fight());
    Log::SetEcho(true);
    EXPECT_TRUE(late.done());
    EXPECT_FALSE(unwound) << "its body never ran";
    EXPECT_EQ(w.routines().activeCount(), 0);
}
