// The frame order, as World::Frame documents it, observed from every kind of hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {
using Log = std::vector<std::string>;

// Marks where the services' turns fall between the component hooks; all entries go into one shared
// log, so their order can be compared.
struct RecordingService : Service {
    Log* log;
    explicit RecordingService(Log* l) : log(l) {}
    void FixedStep(float) override { log->push_back("physics step"); }
    void LateUpdate(float, float) override { log->push_back("late update"); }
    void Render() override { log->push_back("render"); }
};

// Its entry shows the point in the frame at which a requested destruction is carried out.
struct Victim : Component {
    Log* log;
    explicit Victim(Log* l) : log(l) {}
    void OnDestroy() override { log->push_back("destroyed"); }
};

struct Late : Component {
    Log* log;
    explicit Late(Log* l) : log(l) {}
    void Start() override { log->push_back("Start of a new component"); }
};

// Works over two frames: the first Update starts everything, and the entries that follow in the
// second frame show when each piece gets its turn.
struct Probe : Component {
    Log* log;
    int updates = 0;
    explicit Probe(Log* l) : log(l) {}
    // The name must be defined before Update passes it to Invoke, and Awake runs ahead of that.
    void Awake() override { DefineOperation("Ping", [this] { log->push_back("delayed call"); }); }
    void FixedUpdate() override {
        // No key is down in the first frame, so this logs only in the second, after the test has
        // pressed A.
        if (world().input().GetKeyDown(Key::A)) log->push_back("FixedUpdate sees this frame's input");
    }
    void Update() override {
        // The first Update only sets things up and returns; from the second on it logs and asks
        // for the destruction and the scene load.
        if (++updates == 1) {
            // Made during Update, so its Start has to wait for the next frame, where it comes
            // before that frame's Updates.
            world().CreateNode("late")->AddComponent<Late>(log);
            StartRoutine(AfterFixedStep());
            StartRoutine(AfterNextFrame());
            StartRoutine(AfterWait());
            StartRoutine(AtEndOfNextFrame());
            // Even with a delay of zero the call is not made on the spot: its entry is expected in
            // the second frame, after Update.
            Invoke("Ping", 0.f);
            return;
        }
        log->push_back("Update");
        // Both requests are made here, yet their effects are expected last, after render and the
        // end-of-frame routine.
        world().Destroy(world().Find("victim"));
        world().LoadScene("Next");
    }
    Routine AfterFixedStep() {
        // Update comes after the physics step of its own frame, so this resumes in the step of the
        // second frame.
        co_await FixedStep();
        log->push_back("routine after the physics step");
    }
    Routine AfterNextFrame() {
        co_await NextFrame();
        log->push_back("routine after next frame");
    }
    Routine AfterWait() {
        // Started in the first frame, the wait is over once the second has added its 0.02 s.
        co_await Wait(0.02);
        log->push_back("routine after game time");
    }
    Routine AtEndOfNextFrame() {
        // Without this wait the routine could finish at the end of the first frame, and its entry
        // would be cleared before the comparison.
        co_await NextFrame();
        co_await EndOfFrame();
        log->push_back("routine at end of frame");
    }
};
}  // namespace

TEST(FrameOrder, EveryHookRunsInTheDocumentedOrder) {
    // Declared before the World so that it is destroyed after it; services and components keep a
    // plain pointer to it.
    Log log;
    World w;
    w.AddService<RecordingService>(&log);
    w.RegisterScene("Next", [&log](World&) { log.push_back("scene loaded"); });
    w.CreateNode("probe")->AddComponent<Probe>(&log);
    w.CreateNode("victim")->AddComponent<Victim>(&log);

    w.Frame(0.02f);  // Start and first Update; the probe sets everything up
    // Drops the entries of the first frame, so the expected list describes the second frame alone.
    log.clear();
    w.input().KeyPress(Key::A);
    w.Frame(0.02f);

    const Log expected = {
        "FixedUpdate sees this frame's input",
        "physics step",
        "routine after the physics step",
        "Start of a new component",
        "Update",
        "routine after next frame",
        "routine after game time",
        "delayed call",
        "late update",
        "render",
        "routine at end of frame",
        "destroyed",
        "scene loaded",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(w.activeScene(), "Next");
}

TEST(FrameOrder, FixedStepsFollowScaledTimeAndLongFramesAreCapped) {
    Log log;
    World w;
    w.AddService<RecordingService>(&log);
    // Counts the steps since the last clear; late update and render entries share the log, so its
    // size would not do.
    auto steps = [&] { return std::count(log.begin(), log.end(), std::string("physics step")); };

    for (int i = 0; i < 50; ++i) w.Frame(0.02f);
    EXPECT_EQ(steps(), 50) << "one step per 0.02 s frame, no step lost to rounding";
    log.clear();
    w.time().timeScale = 0.5f;
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    // Ten frames of 0.02 s at half speed make 0.1 s of game time, which is five steps of 0.02 s.
    EXPECT_EQ(steps(), 5);
    log.clear();
    w.time().timeScale = 0.f;
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_EQ(steps(), 0);
    log.clear();
    w.time().timeScale = 1.f;
    w.Frame(3.0f);  // a stall: counted as maximumDeltaTime of game time
    // Game time advances by 0.1 s at most, so the stall costs 0.1 / 0.02 = 5 steps instead of 150,
    // while the unscaled delta still reports the full 3 s.
    EXPECT_EQ(steps(), 5);
    EXPECT_NEAR(w.time().deltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(w.time().unscaledDeltaTime(), 3.0f, 1e-6f);
}

namespace {
// Counts its renders and, when it dies, says so.
struct Counting : Service {
    int renders = 0;
    // Written to by the destructor, so the vector must outlive the World that owns the service.
    std::vector<std::string>* deaths = nullptr;
    std::string name;
    Counting(std::vector<std::string>* d, std::string n) : deaths(d), name(std::move(n)) {}
    ~Counting() override { deaths->push_back(name); }
    void Render() override { ++renders; }
};
// Adds a service, removes another and then itself, from inside its own hook.
struct Rewiring : Service {
    // The pointers are filled in by the test after AddService, since the service to remove is
    // added later than this one.
    World* world = nullptr;
    Service* toRemove = nullptr;
    Counting* added = nullptr;
    std::vector<std::string>* deaths = nullptr;
    void LateUpdate(float, float) override {
        added = &world->AddService<Counting>(deaths, "added");
        world->RemoveService(*toRemove);
        // The hook is still running on this object, so the removal may take it off the list but
        // must not free it before the frame is over.
        world->RemoveService(*this);
    }
};
}  // namespace

TEST(FrameOrder, ServicesMayBeAddedAndRemovedFromInsideAHook) {
    // Declared outside the block, so it can still be read after the World has been destroyed at
    // the block's end.
    std::vector<std::string> deaths;
    {
        World w;
        Rewiring& rewiring = w.AddService<Rewiring>();
        rewiring.world = &w;
        rewiring.deaths = &deaths;
        Counting& removed = w.AddService<Counting>(&deaths, "removed");
        rewiring.toRemove = &removed;
        for (int i = 0; i < 8; ++i)  // makes the list grow past its capacity
            w.AddService<Counting>(&deaths, "filler " + std::to_string(i));
        w.Frame(0.02f);
        // It removed itself during the frame, so the reference taken above must not be used from
        // here on.
        EXPECT_EQ(w.GetService<Rewiring>(), nullptr);
        Counting* added = w.GetService<Counting>();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->name, "filler 0") << "what was removed is gone from the list";
        EXPECT_EQ(deaths, std::vector<std::string>{"removed"}) << "destroyed once the frame is over";
        // GetService returns the first match, so the fillers are taken off one by one until the
        // service added inside the hook comes to the front.
        for (Counting* c = w.GetService<Counting>(); c; c = w.GetService<Counting>()) {
            if (c->name == "added") {
                // It was added in LateUpdate, and Render follows in the same frame, which makes
                // one render.
                EXPECT_EQ(c->renders, 1) << "a service added during the frame joins later steps of it";
                break;
            }
            w.RemoveService(*c);
        }
        // Only "added" is expected after this, so the fillers must have died already: a service
        // removed between frames does not wait for the next one.
        deaths.clear();
    }
    EXPECT_EQ(deaths, std::vector<std::string>{"added"}) << "the World destroys what is left";
}

// The World owns its services: they outlive the nodes' farewells and go last-added first.
TEST(FrameOrder, TheWorldDestroysItsServicesAfterItsNodesLastAddedFirst) {
    std::vector<std::string> log;
    // Asks the World for a service during its own farewell, which shows whether services still
    // exist while nodes are being torn down.
    struct Farewell : Component {
        std::vector<std::string>* log = nullptr;
        void OnDestroy() override {
            log->push_back(world().GetService<Counting>() ? "node gone, services there" : "node gone alone");
        }
    };
    {
        World w;
        w.AddService<Counting>(&log, "first");
        w.AddService<Counting>(&log, "second");
        // The log can be set after the component has woken, because only OnDestroy uses it.
        w.CreateNode("n")->AddComponent<Farewell>()->log = &log;
        w.Frame(0.02f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"node gone, services there", "second", "first"}));
}
