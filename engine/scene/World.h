#pragma once
// The World: the scene tree with its clocks, routines, delayed calls, input,
// randomness, templates, scenes and services. One World runs the game; tests
// make their own.
//
// The frame (World::Frame), in this order:
//   1. input: what was fed since the last frame becomes this frame's state
//   2. fixed steps, as many as scaled time allows (at most Time's
//      maximumFixedSteps; the rest are dropped): FixedUpdate, the services'
//      FixedStep (physics and its contact hooks), routines waiting for a step
//   3. Start for components that have not started (created on an earlier frame)
//   4. Update
//   5. routines waiting for a frame, for game or real time, or for a routine
//   6. delayed calls that are due (game time)
//   7. the services' LateUpdate (animation, particles, interface layout)
//   8. the services' Render
//   9. routines waiting for the end of the frame
//  10. deferred destruction, then a scene load if one was asked for
//
// A hook, delayed call or service hook that throws ends only that call; the
// exception is logged with the component's node path and the frame goes on.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Service.h"
#include "engine/scene/Templates.h"
#include "engine/time/Random.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

class Store;
class Resources;
class Trace;

using SceneBuilder = std::function<void(World&)>;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // [SECTION] services
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    /// The record of observable events (include engine/trace/Trace.h to use it).
    Trace& trace() { return *trace_; }
    RoutineScheduler& routines() { return routines_; }
    Templates& templates() { return templates_; }
    /// The persistent store and the resources; owned by the program, may be null in tests.
    Store* store() const { return store_; }
    Resources* resources() const { return resources_; }
    void SetStore(Store* s) { store_ = s; }
    void SetResources(Resources* r) { resources_ = r; }
    /// Frame services belong to the World (engine/scene/Service.h): made here from `args`, added after
    /// the others, and destroyed with the World, after its nodes.
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        return static_cast<T&>(AdoptService(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// The same for a service a factory made (not null).
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        return static_cast<T&>(AdoptService(std::move(service)));
    }
    /// The first service of type T, made from `args` and added when there is none.
    template <class T, class... Args>
    T& GetOrAddService(Args&&... args) {
        if (T* existing = GetService<T>()) return *existing;
        return AddService<T>(std::forward<Args>(args)...);
    }
    /// Takes the service out and destroys it: at once, or at the end of the frame when asked during one.
    void RemoveService(Service& service);
    /// The first service of type T, or nullptr.
    template <class T>
    T* GetService() const {
        for (auto& s : services_)
            if (auto* t = s ? dynamic_cast<T*>(s.get()) : nullptr) return t;
        return nullptr;
    }

    // [SECTION] nodes
    /// A new node under `parent` (a root when null), active, at the origin.
    Node* CreateNode(std::string_view name, Node* parent = nullptr);
    /// Builds a copy of the template at `path` under `parent`, named "<name>(Clone)".
    /// Unknown template: logs and returns nullptr.
    Node* Instantiate(std::string_view path, Node* parent = nullptr);
    /// Ends the node's routines and delayed calls at once; OnDestroy and the
    /// removal follow at the end of the frame. Destroying twice is harmless.
    void Destroy(Node* node);
    void Destroy(Component* component);
    /// Destroys the node after `delay` game seconds.
    void Destroy(Node* node, float delay);
    /// A node by slash path from a root ("Canvas/Toast"), or by name anywhere
    /// when the path has no slash. Only active nodes are found, as a player sees them.
    Node* Find(std::string_view path) const;
    /// Like Find but also finds inactive nodes.
    Node* FindIncludingInactive(std::string_view path) const;
    std::vector<Node*> FindWithTag(std::string_view tag) const;
    std::vector<Node*> roots() const;
    /// Every live component of type T, in creation order.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    /// Calls fn(T*) for every live component of type T, in creation order, without building a list (for
    /// per-frame walks). Only the components of type T are visited: the World keeps them by type (a list for
    /// each type asked for, made by one pass on the first walk and kept up to date from then on). A
    /// component attached during the walk is visited too; one destroyed during it is not.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn, bool includeInactive = false) const {
        const std::vector<Component*>& list = ComponentsOf(SlotOf<T>());
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->destroyed() && (includeInactive || c->node().activeInHierarchy())) fn(As<T>(c));
        }
    }
    /// The answer of a query that `find` makes, kept until the scene changes in a way that could alter it: a
    /// component is attached, enabled, disabled or destroyed, a node is activated, deactivated, reparented
    /// or retagged. `Query` names the query (any type of the caller's own).
    template <class Query, class Find>
    Component* Remembered(Find&& find) const {
        Memo& memo = MemoOf(SlotOf<Query>());
        const uint64_t now = sceneChanges();
        if (memo.at != now) {
            memo.answer = find();
            memo.at = now;
        }
        return memo.answer;
    }
    /// Grows with every change that could alter which components a query finds (see Remembered).
    uint64_t sceneChanges() const { return changes_ + Tag::retags(); }
    int nodeCount() const;

    /// Runs `build` with Awake held back, then wakes every component it added:
    /// a template's copy or a scene is complete before any Awake runs. A build
    /// inside another one waits for it; a build made by an Awake (a spawner's
    /// Instantiate) wakes only its own components, before that Awake returns.
    template <class Fn>
    void Build(Fn&& build) {
        // No std::function: a template's build runs for every projectile, and a wrapper would take the heap.
        using F = std::remove_reference_t<Fn>;
        BuildWith([](void* f) { (*static_cast<F*>(f))(); }, const_cast<void*>(static_cast<const void*>(&build)));
    }

    // [SECTION] scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    /// Loads the scene at the end of this frame: every node not marked to
    /// survive is destroyed, then the scene is built. Unknown name: logged, ignored.
    void LoadScene(std::string_view name);
    /// Loads at once (for start-up, before the first frame); during a frame, a
    /// build or a destruction it is loaded at the end of a frame instead.
    void LoadSceneNow(std::string_view name);
    const std::string& activeScene() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    // [SECTION] the frame
    /// Runs one frame that took `realDt` real seconds.
    void Frame(float realDt);
    /// Ends every routine and destroys every node, survivors included, while
    /// the services still live (call it before tearing them down).
    void Shutdown();

    /// The world that is running a frame or building (for code without a node at hand).
    static World* current() { return current_; }

private:
    friend class Node;
    friend class Component;
    struct DelayedCall {
        Component* owner;
        std::string name;
        double due;
        double period;  // > 0 repeats
        long long frame;
        bool cancelled;
    };
    struct DelayedDestroy {
        Node* node;
        double due;
    };

    struct Memo {
        uint64_t at = ~uint64_t{0};
        Component* answer = nullptr;
    };
    const std::vector<Component*>& ComponentsOf(TypeSlot slot) const;
    Memo& MemoOf(TypeSlot slot) const;
    void SceneChanged() { ++changes_; }
    void BuildWith(void (*call)(void*), void* build);
    void Recycle(std::unique_ptr<Node> node);
    void RegisterComponent(Component* c);
    void WakeComponent(Component* c);
    void WakePending(size_t from);
    void ComponentActivated(Component* c);
    void ComponentDeactivated(Component* c);
    void StopOwnedBy(Component* c);
    void MarkNodeDestroyed(Node* n);
    void QueueDestroyed(Node* n);
    void Farewell(Component* c);
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunDelayedCalls();
    void RunDelayedDestroys();
    void FlushDestroyed();
    void DoSceneLoad(const std::string& name);
    void Invoke(Component* owner, std::string_view name, float delay, float period);
    void CancelInvoke(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    Service& AdoptService(std::unique_ptr<Service> service);
    void DestroyRemovedServices();

    Time time_;
    Random random_;
    Input input_;
    std::unique_ptr<Trace> trace_;  // behind a pointer: its JSON header is heavy to parse
    RoutineScheduler routines_{time_};
    Templates templates_;
    Store* store_ = nullptr;
    Resources* resources_ = nullptr;
    std::vector<std::unique_ptr<Service>> services_;
    std::vector<std::unique_ptr<Service>> removedServices_;  // taken out during a frame, destroyed after it

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;       // every live component, creation order
    // The same by type, for the types walked so far (by TypeSlot; null for the others), in creation order.
    mutable std::vector<std::unique_ptr<std::vector<Component*>>> byType_;
    mutable std::vector<Memo> memos_;  // by the query's TypeSlot
    uint64_t changes_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;     // held back by Build
    std::vector<Node*> destroyedNodes_;        // each at most once (Node::queued_)
    std::vector<Component*> destroyedComponents_;
    struct FlushLists {
        std::vector<Node*> roundNodes, nodes;
        std::vector<Component*> roundComps, comps, farewells;
        std::vector<std::unique_ptr<Component>> freedComps;
        std::vector<std::unique_ptr<Node>> freedNodes;
    };
    FlushLists flush_;  // FlushDestroyed's working lists
    // Freed nodes kept for CreateNode, with the storage of their names and lists; at most kSpareNodes.
    static constexpr size_t kSpareNodes = 1024;
    std::vector<std::unique_ptr<Node>> spareNodes_;
    std::string cloneName_;  // Instantiate's name, built in storage kept from call to call
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int buildDepth_ = 0;
    int waking_ = 0;        // > 0 while held-back components are woken
    bool inFrame_ = false;
    bool flushing_ = false;
    bool componentsDirty_ = false;

    std::unordered_map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;

    static World* current_;
};

}  // namespace engine
