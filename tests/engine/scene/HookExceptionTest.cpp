// An exception thrown by a hook ends only that call: it is logged with the
// component's node path and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr float kDt = 0.02f;

// Each hook passes its own name to Throw, and only the one chosen in the constructor throws, so
// one type covers every case.
struct Thrower : Component {
    std::string hook;
    // Kept outside the component, so the count can be read after the World is gone.
    int* calls;
    Thrower(std::string h, int* c) : hook(std::move(h)), calls(c) {}
    void Throw(const char* now) {
        if (hook != now) return;
        // Counted before the throw, since nothing after it would run.
        ++*calls;
        throw std::runtime_error("broken " + hook);
    }
    void Awake() override {
        // The operation is set up before Throw, because an exception in Awake skips the rest of
        // the function.
        DefineOperation("Later", [this] { Throw("delayed call"); });
        Invoke("Later", 0.f);
        Throw("Awake");
    }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void Update() override { Throw("Update"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};

struct Counter : Component {
    int updates = 0;
    bool destroyed = false;
    void Update() override { ++updates; }
    void OnDestroy() override { destroyed = true; }
};

struct ThrowingService : Service {
    int renders = 0;
    void LateUpdate(float, float) override { throw std::runtime_error("broken LateUpdate"); }
    void Render() override { ++renders; }
};

// Both texts must be in the same line; a path in one line and the message in another do not count.
bool LoggedWith(const std::string& a, const std::string& b) {
    for (const LogLine& line : Log::Recent())
        if (line.text.find(a) != std::string::npos && line.text.find(b) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(HookException, EndsOnlyThatCallAndIsLoggedWithTheNodePath) {
    for (const char* hook :
         {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "delayed call", "OnDisable", "OnDestroy"}) {
        Log::SetEcho(false);
        // Lines left by the previous hook must not satisfy the search below.
        Log::Clear();
        int calls = 0;
        {
            World w;
            Node* parent = w.CreateNode("squad");
            Node* n = w.CreateNode("archer", parent);
            n->AddComponent<Thrower>(hook, &calls);
            auto* counter = w.CreateNode("counter")->AddComponent<Counter>();
            for (int i = 0; i < 3; ++i) w.Frame(kDt);
            // Takes the archer along with its parent, so OnDisable and OnDestroy get their chance
            // to throw in the next frame.
            w.Destroy(parent);
            w.Frame(kDt);
            // Three frames before the destruction and one after it make four.
            EXPECT_EQ(counter->updates, 4) << hook << ": the other components' Updates all ran";
            // Only the counter's node is left, even when the farewell hooks threw.
            EXPECT_EQ(w.nodeCount(), 1) << hook << ": the destruction was completed";
        }
        Log::SetEcho(true);
        // Update and FixedUpdate throw again in later frames, so the count may exceed one.
        EXPECT_GE(calls, 1) << hook;
        EXPECT_TRUE(LoggedWith("squad/archer", "broken " + std::string(hook))) << hook;
    }
}

TEST(HookException, AServiceHookThatThrowsLeavesTheRestOfTheFrame) {
    Log::SetEcho(false);
    World w;
    auto& service = w.AddService<ThrowingService>();
    auto* counter = w.CreateNode("counter")->AddComponent<Counter>();
    w.Frame(kDt);
    w.Frame(kDt);
    Log::SetEcho(true);
    // LateUpdate threw in both frames, and Render still followed each time.
    EXPECT_EQ(service.renders, 2);
    EXPECT_EQ(counter->updates, 2);
    // A service has no node path, so the line is looked up by the name of the hook.
    EXPECT_TRUE(LoggedWith("LateUpdate", "broken LateUpdate"));
}
