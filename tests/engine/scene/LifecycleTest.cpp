// Component hooks: Awake at creation, Start before the first Update,
// deferred destruction, templates and activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {
// Five of these frames make 0.1 s, which the delayed destruction test counts on.
constexpr float kDt = 0.02f;

// Writes one "id:hook" line per call, so a test can compare the exact order across components. The
// log is borrowed, and the world's destructor may still call the farewell hooks; declaring the log
// before the world keeps it alive, as locals are destroyed in reverse order.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string id;
    Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    void Say(const char* what) { log->push_back(id + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Reads its sibling in Awake: a template's copy must be complete by then.
struct SeesSibling : Component {
    bool sawSibling = false;
    // The parent is checked first because a node at the top level has none.
    void Awake() override { sawSibling = node().parent() && node().parent()->Find("late") != nullptr; }
};
}  // namespace

TEST(Lifecycle, AwakeAtCreationStartBeforeFirstUpdateOnNextFrame) {
    std::vector<std::string> log;  // outlives the world, which says goodbye to its components
    World w;
    w.Frame(kDt);
    // Awake and OnEnable run inside AddComponent itself, with no frame needed, while Start waits
    // for the next frame. The second frame after it shows that Start is not repeated.
    w.CreateNode("n")->AddComponent<Recorder>(&log, "r");
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    log.clear();
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Start", "r:Update", "r:Update"}));
}

TEST(Lifecycle, InactiveNodeDefersAwakeAndStartUntilActivated) {
    std::vector<std::string> log;  // outlives the world, which says goodbye to its components
    World w;
    Node* n = w.CreateNode("n");
    n->SetActive(false);
    n->AddComponent<Recorder>(&log, "r");
    w.Frame(kDt);
    EXPECT_TRUE(log.empty());
    n->SetActive(true);
    // The log is read only after this frame, so the test fixes the order of the hooks but not
    // whether Awake runs in SetActive or in the frame.
    w.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    std::vector<std::string> log;  // outlives the world, which says goodbye to its components
    World w;
    auto* r = w.CreateNode("n")->AddComponent<Recorder>(&log, "r");
    // Disabled after waking but before any frame, so Start is still owed. It is held back rather
    // than lost, and comes after the second OnEnable; Awake does not run again.
    r->SetEnabled(false);
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    w.Frame(kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update"}));
}

TEST(Lifecycle, DestructionTakesEffectAtEndOfFrameAndTwiceIsHarmless) {
    std::vector<std::string> log;  // outlives the world, which says goodbye to its components
    World w;
    Node* n = w.CreateNode("n");
    n->AddComponent<Recorder>(&log, "r");
    Node* child = w.CreateNode("child", n);
    child->AddComponent<Recorder>(&log, "c");
    w.Frame(kDt);
    log.clear();
    // The child is marked on its own and again through its parent, and the parent twice. Each
    // component must still log a single OnDisable and OnDestroy.
    w.Destroy(child);
    w.Destroy(n);
    w.Destroy(n);
    EXPECT_EQ(w.Find("n"), nullptr) << "a destroyed node is no longer found";
    EXPECT_EQ(w.nodeCount(), 2) << "but it is still there until the frame ends";
    w.Frame(kDt);
    EXPECT_EQ(w.nodeCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "r:OnDisable", "r:OnDestroy"}));
}

// A dying subtree says goodbye children first, depth first, each node's components in the order they were
// added: a parent's OnDestroy may still read its children, never the other way round.
TEST(Lifecycle, ADyingSubtreeSaysGoodbyeChildrenFirst) {
    std::vector<std::string> log;
    World w;
    Node* root = w.CreateNode("root");
    root->AddComponent<Recorder>(&log, "root1");
    root->AddComponent<Recorder>(&log, "root2");
    Node* a = w.CreateNode("a", root);
    a->AddComponent<Recorder>(&log, "a");
    w.CreateNode("a1", a)->AddComponent<Recorder>(&log, "a1");
    w.CreateNode("b", root)->AddComponent<Recorder>(&log, "b");
    w.Frame(kDt);
    log.clear();
    w.Destroy(root);
    w.Frame(kDt);
    std::vector<std::string> destroys;
    // Keeps only the ids of the OnDestroy lines: "a1:OnDestroy" becomes "a1". The OnDisable lines
    // stay in log for the checks on pairing below.
    for (const std::string& line : log)
        if (line.ends_with(":OnDestroy")) destroys.push_back(line.substr(0, line.find(':')));
    // a1 goes before its parent a, then a's sibling b, and the root's two components come last in
    // the order they were added.
    EXPECT_EQ(destroys, (std::vector<std::string>{"a1", "a", "b", "root1", "root2"}));
    EXPECT_EQ(log.front(), "a1:OnDisable") << "each says both goodbyes before the next";
    EXPECT_EQ(log[1], "a1:OnDestroy");
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
    World w;
    Node* n = w.CreateNode("n");
    w.Destroy(n, 0.1f);
    // Four frames reach 0.08 s, short of the 0.1 s delay. The fifth reaches it, and the node is
    // gone by the end of that same frame.
    for (int i = 0; i < 4; ++i) w.Frame(kDt);
    EXPECT_EQ(w.nodeCount(), 1);
    w.Frame(kDt);
    EXPECT_EQ(w.nodeCount(), 0);
}

TEST(Lifecycle, TemplateCopyIsCompleteBeforeAwakeAndNamedClone) {
    World w;
    // The order inside the builder matters: SeesSibling is attached before "late" exists. Were
    // Awake run at once, as it is for a plain AddComponent on an active node, it would find no
    // sibling and sawSibling would stay false.
    w.templates().Register("EnemyPrefab/Enemys_1", [](Node& root) {
        Node& early = *root.world().CreateNode("early", &root);
        early.AddComponent<SeesSibling>();
        root.world().CreateNode("late", &root);
    });
    Node* parent = w.CreateNode("Enemys_Location");
    Node* copy = w.Instantiate("EnemyPrefab/Enemys_1", parent);
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template's path, not the whole path.
    EXPECT_EQ(copy->name, "Enemys_1(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_TRUE(copy->Find("early")->GetComponent<SeesSibling>()->sawSibling);
    EXPECT_EQ(w.Instantiate("EnemyPrefab/missing"), nullptr);
}

TEST(Lifecycle, GetComponentSearchesChildren) {
    std::vector<std::string> log;  // outlives the world, which says goodbye to its components
    World w;
    Node* root = w.CreateNode("root");
    Node* a = w.CreateNode("a", root);
    Node* b = w.CreateNode("b", a);
    auto* r = b->AddComponent<Recorder>(&log, "r");
    EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // b itself stays active; being under an inactive parent is enough to hide its component from
    // the default search. Passing true includes it again.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

namespace {
// Attaches a component at the latest moment possible, while its own node is already being torn
// down.
struct AddsInOnDestroy : Component {
    std::vector<std::string>* log;
    explicit AddsInOnDestroy(std::vector<std::string>* l) : log(l) {}
    void OnDestroy() override { node().AddComponent<Recorder>(log, "late"); }
};
}  // namespace

TEST(Lifecycle, AComponentAddedToADyingNodeNeverWakes) {
    std::vector<std::string> log;
    World w;
    Node* n = w.CreateNode("n");
    n->AddComponent<AddsInOnDestroy>(&log);
    w.Destroy(n);
    // Added after Destroy but before the frame ends, so the node is still there to take it. It is
    // born destroyed, and must be looked at before the next frame frees it with the node.
    auto* late = n->AddComponent<Recorder>(&log, "early");
    EXPECT_TRUE(late->destroyed());
    w.Frame(kDt);
    // A second frame would bring out a component that had been queued to wake or start late.
    // Neither "early" nor "late" may log anything, not even a farewell, since they never woke.
    w.Frame(kDt);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.nodeCount(), 0);
}

TEST(Lifecycle, NodesMadeOrMovedUnderADyingParentGoWithIt) {
    std::vector<std::string> log;
    World w;
    Node* enemy = w.CreateNode("enemy");
    Node* arrow = w.CreateNode("arrow");
    Node* trail = w.CreateNode("trail", enemy);
    w.Frame(kDt);
    // The mark reaches the whole subtree at once, so trail is already dying when it is moved out
    // below. Nodes that join afterwards, made there or moved in, take on the parent's fate.
    w.Destroy(enemy);
    w.CreateNode("hit fx", enemy)->AddComponent<Recorder>(&log, "fx");
    arrow->SetParent(enemy);   // an arrow sticking in an enemy killed this frame
    trail->SetParent(nullptr); // a trail pulled out of it survives no longer than it
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_EQ(w.nodeCount(), 0);
    EXPECT_TRUE(log.empty()) << "what was made under the dying node never woke";
}

TEST(Lifecycle, OnDestroyRunsOnceWhenComponentAndNodeDieTogether) {
    std::vector<std::string> log;
    World w;
    Node* n = w.CreateNode("n");
    auto* r = n->AddComponent<Recorder>(&log, "r");
    w.Frame(kDt);
    log.clear();
    // Component and node are both marked in one frame, giving two routes to the same OnDestroy;
    // only one of them may run it.
    w.Destroy(r);
    w.Destroy(n);
    w.Frame(kDt);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("r:OnDestroy")), 1);
}

namespace {
// Returns its node to a pool from one of its farewell hooks, as a projectile pool does.
struct ReturnsToPool : Component {
    // Moving the node in mid-teardown changes the tree while the world is working through it.
    // fromDisable picks which of the two hooks does so, and destroys counts the farewells outside
    // the component, where the count outlives it.
    Node* pool;
    bool fromDisable;
    int* destroys;
    ReturnsToPool(Node* p, bool d, int* n) : pool(p), fromDisable(d), destroys(n) {}
    void OnDisable() override {
        if (fromDisable) node().SetParent(pool);
    }
    void OnDestroy() override {
        ++*destroys;
        if (!fromDisable) node().SetParent(pool);
    }
};
}  // namespace

TEST(Lifecycle, ADyingNodeReturnedToAPoolInItsFarewellIsFreedOnce) {
    struct Case {
        const char* name;
        bool fromDisable;
        bool poolDies;  // the pool is destroyed first, in the same frame
    };
    for (Case k : {Case{"OnDisable", true, false}, Case{"OnDestroy", false, false},
                   Case{"OnDisable, pool dies", true, true}, Case{"OnDestroy, pool dies", false, true}}) {
        World w;
        int destroys = 0;
        Node* pool = w.CreateNode("pool");
        Node* arrow = w.CreateNode("arrow");
        arrow->AddComponent<ReturnsToPool>(pool, k.fromDisable, &destroys);
        w.Frame(kDt);
        // Marked before the arrow, so in these cases the arrow moves itself under a node that is
        // dying as well and could be reached a second time through it.
        if (k.poolDies) w.Destroy(pool);
        w.Destroy(arrow);
        w.Frame(kDt);
        // Had the pool kept the arrow, this extra frame would give a second teardown the chance to
        // show in the count.
        w.Frame(kDt);
        EXPECT_EQ(destroys, 1) << k.name;
        // The one survivor is the pool itself; the arrow is gone in all four cases.
        EXPECT_EQ(w.nodeCount(), k.poolDies ? 0 : 1) << k.name;
        if (!k.poolDies) {
            EXPECT_EQ(pool->childCount(), 0) << k.name << ": the dying node went, not into the pool";
        }
    }
}

namespace {
// Instantiates a template from its Awake, as a spawner does.
struct SpawnsInAwake : Component {
    // The two lines around Instantiate bracket whatever wakes during the call, so the log shows
    // nesting as well as order.
    std::vector<std::string>* log;
    explicit SpawnsInAwake(std::vector<std::string>* l) : log(l) {}
    void Awake() override {
        log->push_back("spawner:Awake begins");
        world().Instantiate("Arrow");
        log->push_back("spawner:Awake ends");
    }
};
}  // namespace

TEST(Lifecycle, AnInstantiateInAwakeWakesOnlyItsCopyAndKeepsTheOuterOrder) {
    std::vector<std::string> log;
    World w;
    // The builder runs on a later Instantiate and refers to log by reference, so log has to live
    // as long as the template may be used.
    w.templates().Register("Arrow", [&](Node& root) { root.AddComponent<Recorder>(&log, "arrow"); });
    w.Build([&] {
        w.CreateNode("a")->AddComponent<Recorder>(&log, "a");
        w.CreateNode("spawner")->AddComponent<SpawnsInAwake>(&log);
        w.CreateNode("b")->AddComponent<Recorder>(&log, "b");
        EXPECT_TRUE(log.empty()) << "nothing wakes while the scene is built";
    });
    // The waking starts once the callback returns and follows the order of attachment. The arrow
    // wakes in full between the spawner's two lines, while b, still waiting from the outer build,
    // is not woken early by the inner one.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "spawner:Awake begins", "arrow:Awake",
                                             "arrow:OnEnable", "spawner:Awake ends", "b:Awake", "b:OnEnable"}));
}
