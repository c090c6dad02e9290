// Scene loads: deferred to the end of the frame, ending the old scene's
// routines, sparing nodes marked to survive.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/trace/Trace.h"

using namespace engine;

namespace {
struct Ticker : Component {
    int* ticks;
    explicit Ticker(int* t) : ticks(t) {}
    // The routine belongs to the component's node, so it ends with the scene unless that node
    // survives the load.
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        for (;;) {
            // Waits before counting, so the frame that runs Start adds no tick.
            co_await NextFrame();
            ++*ticks;
        }
    }
};
}  // namespace

TEST(SceneLoad, ReloadEndsOldRoutinesAndSurvivorKeepsItsOwn) {
    World w;
    int sceneTicks = 0, survivorTicks = 0, builds = 0;
    w.RegisterScene("PlayScene", [&](World& world) {
        ++builds;
        world.CreateNode("controller")->AddComponent<Ticker>(&sceneTicks);
    });
    // Loads at once, so the keeper made next joins a scene that is already in place.
    w.LoadSceneNow("PlayScene");
    Node* keeper = w.CreateNode("sound manager");
    keeper->AddComponent<Ticker>(&survivorTicks);
    keeper->DontDestroyOnLoad();

    for (int i = 0; i < 3; ++i) w.Frame(0.02f);  // Start on frame 1, ticks on 2 and 3
    EXPECT_EQ(sceneTicks, 2);
    EXPECT_EQ(survivorTicks, 2);
    int oldRoutines = w.routines().activeCount();
    EXPECT_EQ(oldRoutines, 2);

    // Only a request: the old controller can still be found until the coming frame ends.
    w.LoadScene("PlayScene");
    EXPECT_EQ(w.Find("controller")->name, "controller") << "the rest of the frame still runs";
    // Both old routines tick once more in this frame, then the scene is replaced at its end.
    w.Frame(0.02f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(w.routines().activeCount(), 1) << "only the survivor's routine is left until the new Start";
    EXPECT_EQ(w.Find("sound manager"), keeper);

    // Drops the old controller's ticks, including the one from the frame of the load.
    sceneTicks = 0;
    for (int i = 0; i < 3; ++i) w.Frame(0.02f);
    EXPECT_EQ(sceneTicks, 2) << "the new controller starts afresh; the old routine never ticks again";
    // Two ticks before the request, one in the frame of the load and three after it.
    EXPECT_EQ(survivorTicks, 6);
    EXPECT_EQ(w.activeScene(), "PlayScene");
}

TEST(SceneLoad, UnknownSceneIsIgnored) {
    World w;
    w.RegisterScene("PlayScene", [](World& world) { world.CreateNode("x"); });
    w.LoadSceneNow("PlayScene");
    w.LoadScene("ShopScene");
    w.Frame(0.02f);
    // Both the name and the nodes of the current scene stay when the requested one was never
    // registered.
    EXPECT_EQ(w.activeScene(), "PlayScene");
    EXPECT_NE(w.Find("x"), nullptr);
}

TEST(SceneLoad, SceneLoadIsTraced) {
    World w;
    // Switched on before the load, so that the event is there for Of to return.
    w.trace().KeepInMemory(true);
    w.RegisterScene("PlayScene", [](World&) {});
    w.LoadScene("PlayScene");
    w.Frame(0.02f);
    auto loads = w.trace().Of("scene_load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].fields["scene"], "PlayScene");
    // Frames are counted from 1, and the load belongs to the frame that carried it out.
    EXPECT_EQ(loads[0].frame, 1);
}

namespace {
// A routine local whose destructor makes a root node: it runs when the scene unload ends the routine.
struct MakesRootOnUnwind {
    World* world;
    ~MakesRootOnUnwind() { world->CreateNode("made while unloading"); }
};
struct HoldsARoutine : Component {
    void Start() override { StartRoutine(Hold(&world())); }
    // Static, with the World passed in, so the routine does not use the component that started it.
    static Routine Hold(World* w) {
        MakesRootOnUnwind local{w};
        for (;;) co_await NextFrame();
    }
};
}  // namespace

TEST(SceneLoad, ANodeMadeWhileTheRootsAreDestroyedGoesWithTheOldScene) {
    // The extra node appears in the middle of the unload, so different numbers of old roots are
    // tried.
    for (int roots : {2, 3}) {
        World w;
        w.RegisterScene("PlayScene", [roots](World& world) {
            world.CreateNode("root 0")->AddComponent<HoldsARoutine>();
            for (int i = 1; i < roots; ++i) world.CreateNode("root " + std::to_string(i));
        });
        w.LoadSceneNow("PlayScene");
        // Runs Start, so the routine is suspended with its local alive; otherwise the unload would
        // have nothing to unwind.
        w.Frame(0.02f);
        w.LoadScene("PlayScene");
        w.Frame(0.02f);
        EXPECT_EQ(w.FindIncludingInactive("made while unloading"), nullptr) << roots << " roots";
        // Just the roots of the newly built scene; the old ones and the extra node are gone.
        EXPECT_EQ(w.nodeCount(), roots) << roots << " roots";
    }
}
