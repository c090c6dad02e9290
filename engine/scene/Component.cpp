#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/HookGuard.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component() : refId_(RefSlots::Acquire()) {}

Component::~Component() { RefSlots::Release(refId_); }

World& Component::world() const { return node_->world(); }

Time& Component::time() const { return node_->world().time(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && node_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    bool was = isActiveAndEnabled();
    enabled_ = enabled;
    node_->world().SceneChanged();
    bool now = isActiveAndEnabled();
    if (!awoken_) return;
    if (!was && now && !enabledCalled_) {
        enabledCalled_ = true;
        GuardHook(*this, "OnEnable", [this] { OnEnable(); });
    } else if (was && !now && enabledCalled_) {
        enabledCalled_ = false;
        GuardHook(*this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active node can still start routines.
    if (destroyed_ || !node_->activeInHierarchy()) {
        LogWarning("routine not started: '", node_->name, "' is inactive or destroyed");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAll(this); }

void Component::DefineOperation(std::string name, std::function<void()> fn) {
    // Defining a name again replaces its function, which keeps names unique in the list.
    for (auto& op : operations_)
        if (op.name == name) {
            op.fn = std::move(fn);
            return;
        }
    operations_.push_back(Operation{std::move(name), std::move(fn)});
}

bool Component::CallOperation(std::string_view name) {
    for (auto& op : operations_)
        if (op.name == name) {
            auto fn = op.fn;  // a copy: the operation may define operations, and the list may move
            fn();
            return true;
        }
    LogError("no operation '", name, "' on a component of '", node_->name, "'");
    return false;
}

void Component::Invoke(std::string_view name, float delay) { world().Invoke(this, name, delay, 0.f); }

void Component::InvokeRepeating(std::string_view name, float delay, float period) {
    // A zero, negative or NaN period becomes 0, the value Invoke passes for a single call.
    world().Invoke(this, name, delay, period > 0.f ? period : 0.f);
}

void Component::CancelInvoke(std::string_view name) { world().CancelInvoke(this, name, false); }

void Component::CancelInvoke() { world().CancelInvoke(this, {}, true); }

bool Component::IsInvoking(std::string_view name) const { return world().IsInvoking(this, name); }

}  // namespace engine
