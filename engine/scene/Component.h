#pragma once
// Base of every behaviour attached to a node.
//
// Hooks, in the order the engine calls them (see World::Frame):
//   Awake      when the component is created on an active node, or when its
//              node first becomes active; a template's copy is complete first
//   OnEnable   after Awake, and whenever the component becomes active and enabled
//   Start      once, before its first Update, on the frame after creation at the earliest
//   FixedUpdate / OnCollisionEnter / OnTriggerEnter   in fixed steps
//   Update     every frame while active and enabled
//   OnDisable  when it stops being active and enabled
//   OnDestroy  at the end of the frame in which it or its node was destroyed
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/BlockPool.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Node;
class World;
class Time;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    // Components come and go with every projectile: their storage is reused (engine/scene/BlockPool.h).
    static void* operator new(std::size_t size) { return blockpool::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { blockpool::Give(p, size); }
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    Node& node() const { return *node_; }
    World& world() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    /// Disabling stops Update and FixedUpdate; its routines keep running.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    /// The slot that Ref<T> checks.
    RefId refId() const { return refId_; }

    // [SECTION] hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(const TriggerContact&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // [SECTION] routines
    /// Runs the routine at once up to its first wait; this component owns it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // [SECTION] delayed calls by operation name, in game time
    /// Calls the operation `name` (see DefineOperation) after `delay` game seconds.
    void Invoke(std::string_view name, float delay);
    /// Calls it after `delay`, then every `period` game seconds.
    void InvokeRepeating(std::string_view name, float delay, float period);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    /// Runs the named operation now; false (and a log line) when unknown.
    bool CallOperation(std::string_view name);

protected:
    /// Names an operation so that Invoke can call it later.
    void DefineOperation(std::string name, std::function<void()> fn);

private:
    friend class Node;
    friend class World;
    friend ComponentClass& componenttypes::ClassOf(const Component& c);
    struct Operation {
        std::string name;
        std::function<void()> fn;
    };
    Node* node_ = nullptr;
    mutable ComponentClass* class_ = nullptr;  // what it is, found when it is attached
    RefId refId_;
    std::vector<Operation> operations_;
    long long createdFrame_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool farewelled_ = false;     // OnDestroy ran
};

}  // namespace engine
