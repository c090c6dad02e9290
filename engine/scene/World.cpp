#include "engine/scene/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/HookGuard.h"
#include "engine/trace/Trace.h"

namespace engine {

World* World::current_ = nullptr;

World::World() : trace_(std::make_unique<Trace>(time_)) { current_ = this; }

World::~World() {
    Shutdown();
    // The services go after the nodes, which may say goodbye to them; the last added goes first.
    DestroyRemovedServices();
    while (!services_.empty()) {
        std::unique_ptr<Service> last = std::move(services_.back());
        services_.pop_back();
    }
    if (current_ == this) current_ = nullptr;
}

void World::Shutdown() {
    World* previous = current_;
    current_ = this;
    routines_.StopEverything();
    // A farewell may make new nodes; a few passes take those too, and the
    // World's own destruction frees whatever a hook keeps making after that.
    for (int pass = 0; pass < 4 && !roots_.empty(); ++pass) {
        for (size_t i = 0; i < roots_.size(); ++i) Destroy(roots_[i].get());  // index loop: Destroy may add roots
        FlushDestroyed();
    }
    delayedCalls_.clear();
    delayedDestroys_.clear();
    pendingScene_.clear();
    current_ = previous;
}

// [SECTION] services

Service& World::AdoptService(std::unique_ptr<Service> service) {
    services_.push_back(std::move(service));
    return *services_.back();
}

void World::DestroyRemovedServices() {
    std::erase(services_, nullptr);
    // Moved out first: a dying service may remove another one.
    std::vector<std::unique_ptr<Service>> dying = std::move(removedServices_);
    removedServices_.clear();
}

void World::RemoveService(Service& service) {
    for (auto& entry : services_) {
        if (entry.get() != &service) continue;
        // Emptied, not erased, while a frame walks the list (the service may be the one running); compacted
        // and destroyed after it.
        removedServices_.push_back(std::move(entry));
        if (!inFrame_) DestroyRemovedServices();
        return;
    }
}

// [SECTION] nodes

Node* World::CreateNode(std::string_view name, Node* parent) {
    std::unique_ptr<Node> node;
    if (!spareNodes_.empty()) {
        node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node->Reuse(name);
    } else {
        node = std::make_unique<Node>(*this, std::string(name));
    }
    Node* raw = node.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    if (parent && parent->destroyed_) raw->destroyed_ = true;  // goes with its dying parent
    return raw;
}

void World::BuildWith(void (*call)(void*), void* build) {
    World* previous = current_;
    current_ = this;
    // A build started from an Awake (an Instantiate in a spawner's Awake) wakes
    // only what it built, from `mark` on; the outer build's components keep
    // their place and wake in their turn.
    const size_t mark = pendingAwake_.size();
    ++buildDepth_;
    try {
        call(build);
    } catch (...) {
        LogError("a build ended by an exception (what it made so far is kept): ", CurrentExceptionText());
    }
    if (--buildDepth_ == 0) WakePending(mark);
    current_ = previous;
}

void World::WakePending(size_t from) {
    // Wake in creation order; Awake may create more (woken as they come).
    from = std::min(from, pendingAwake_.size());
    ++waking_;
    for (size_t i = from; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && c->node().activeInHierarchy()) WakeComponent(c);
    }
    pendingAwake_.resize(from);
    --waking_;
}

Node* World::Instantiate(std::string_view path, Node* parent) {
    const TemplateBuilder* builder = templates_.Find(path);
    if (!builder) {
        LogError("no template at '", path, "'");
        return nullptr;
    }
    Node* root = nullptr;
    Build([&] {
        cloneName_.assign(Templates::NameOf(path));
        cloneName_ += "(Clone)";
        root = CreateNode(cloneName_, parent);
        (*builder)(*root);
    });
    return root;
}

const std::vector<Component*>& World::ComponentsOf(TypeSlot slot) const {
    if (slot >= static_cast<TypeSlot>(byType_.size())) byType_.resize(static_cast<size_t>(slot) + 1);
    std::unique_ptr<std::vector<Component*>>& list = byType_[static_cast<size_t>(slot)];
    if (!list) {
        // The first walk of this type: one pass over every component; attaches keep it up to date after.
        list = std::make_unique<std::vector<Component*>>();
        for (Component* c : components_)
            if (componenttypes::ClassOf(*c).Is(slot, *c)) list->push_back(c);
    }
    return *list;
}

World::Memo& World::MemoOf(TypeSlot slot) const {
    if (slot >= static_cast<TypeSlot>(memos_.size())) memos_.resize(static_cast<size_t>(slot) + 1);
    return memos_[static_cast<size_t>(slot)];
}

void World::RegisterComponent(Component* c) {
    c->createdFrame_ = time_.frameCount();
    ComponentClass& kind = componenttypes::ClassOf(*c);  // known from here on, also while it is torn down
    SceneChanged();
    if (c->node().destroyed_) {
        // Added to a dying node (say, from an OnDestroy): it never wakes and
        // goes with its node; no list of ours may point at it.
        c->destroyed_ = true;
        return;
    }
    components_.push_back(c);
    for (size_t slot = 0; slot < byType_.size(); ++slot)
        if (byType_[slot] && kind.Is(static_cast<TypeSlot>(slot), *c)) byType_[slot]->push_back(c);
    if (buildDepth_ > 0) pendingAwake_.push_back(c);
    else if (c->node().activeInHierarchy()) WakeComponent(c);
}

void World::WakeComponent(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->createdFrame_ = time_.frameCount();
    GuardHook(*c, "Awake", [c] { c->Awake(); });
    if (!c->destroyed_) pendingStart_.push_back(c);
    if (c->isActiveAndEnabled() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        GuardHook(*c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::ComponentActivated(Component* c) {
    if (!c->awoken_) {
        if (buildDepth_ == 0) WakeComponent(c);
        else pendingAwake_.push_back(c);  // woken when the build ends
        return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        GuardHook(*c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void World::ComponentDeactivated(Component* c) {
    routines_.StopAll(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        GuardHook(*c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void World::StopOwnedBy(Component* c) {
    routines_.StopAllOf(c);  // also the routines running its code on other components
    CancelInvoke(c, {}, true);
}

void World::MarkNodeDestroyed(Node* n) {
    // Index loops: ending a routine runs its locals' destructors, which may add
    // components or children here.
    n->destroyed_ = true;
    for (size_t i = 0; i < n->components_.size(); ++i) {
        Component* c = n->components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        StopOwnedBy(c);
    }
    for (size_t i = 0; i < n->children_.size(); ++i)
        if (!n->children_[i]->destroyed_) MarkNodeDestroyed(n->children_[i].get());
}

void World::QueueDestroyed(Node* n) {
    if (n->queued_) return;
    n->queued_ = true;
    destroyedNodes_.push_back(n);
}

void World::Destroy(Node* node) {
    if (!node || node->destroyed_) return;
    SceneChanged();
    MarkNodeDestroyed(node);
    QueueDestroyed(node);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    SceneChanged();
    c->destroyed_ = true;
    StopOwnedBy(c);
    destroyedComponents_.push_back(c);
}

void World::Destroy(Node* node, float delay) {
    if (!node || node->destroyed_) return;
    delayedDestroys_.push_back(DelayedDestroy{node, time_.time() + delay});
}

namespace {
bool Matches(const Node* n, std::string_view name, bool includeInactive) {
    return !n->destroyed() && (includeInactive || n->activeSelf()) && n->name == name;
}

Node* FindByName(const Node* under, std::string_view name, bool includeInactive) {
    for (auto& c : under->children()) {
        if (c->destroyed() || (!includeInactive && !c->activeSelf())) continue;
        if (c->name == name) return c.get();
        if (Node* n = FindByName(c.get(), name, includeInactive)) return n;
    }
    return nullptr;
}

Node* FindInRoots(const std::vector<std::unique_ptr<Node>>& roots, std::string_view path, bool includeInactive) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (auto& r : roots) {
            if (Matches(r.get(), path, includeInactive)) return r.get();
            if (!includeInactive && !r->activeSelf()) continue;
            if (Node* n = FindByName(r.get(), path, includeInactive)) return n;
        }
        return nullptr;
    }
    for (auto& r : roots) {
        if (!Matches(r.get(), path.substr(0, slash), includeInactive)) continue;
        Node* n = r->Find(path.substr(slash + 1));
        if (n && (includeInactive || n->activeInHierarchy())) return n;
    }
    return nullptr;
}

void CollectTag(const Node* n, std::string_view tag, std::vector<Node*>& out) {
    for (auto& c : n->children()) {
        if (c->destroyed() || !c->activeSelf()) continue;
        if (c->tag == tag) out.push_back(c.get());
        CollectTag(c.get(), tag, out);
    }
}

int CountNodes(const Node* n) {
    int count = 1;
    for (auto& c : n->children()) count += CountNodes(c.get());
    return count;
}
}  // namespace

Node* World::Find(std::string_view path) const { return FindInRoots(roots_, path, false); }

Node* World::FindIncludingInactive(std::string_view path) const { return FindInRoots(roots_, path, true); }

std::vector<Node*> World::FindWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (auto& r : roots_) {
        if (r->destroyed() || !r->activeSelf()) continue;
        if (r->tag == tag) out.push_back(r.get());
        CollectTag(r.get(), tag, out);
    }
    return out;
}

std::vector<Node*> World::roots() const {
    std::vector<Node*> out;
    for (auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

int World::nodeCount() const {
    int n = 0;
    for (auto& r : roots_) n += CountNodes(r.get());
    return n;
}

// [SECTION] delayed calls

void World::Invoke(Component* owner, std::string_view name, float delay, float period) {
    if (owner->destroyed_) return;
    delayedCalls_.push_back(
        DelayedCall{owner, std::string(name), time_.time() + std::max(delay, 0.f), period, time_.frameCount(), false});
}

void World::CancelInvoke(const Component* owner, std::string_view name, bool all) {
    for (auto& d : delayedCalls_)
        if (d.owner == owner && (all || d.name == name)) d.cancelled = true;
}

bool World::IsInvoking(const Component* owner, std::string_view name) const {
    for (auto& d : delayedCalls_)
        if (!d.cancelled && d.owner == owner && d.name == name) return true;
    return false;
}

void World::RunDelayedCalls() {
    // Same rule as routine waits: due at or past its time, and never on the
    // frame it was asked for. Calls made while firing wait for a later pass.
    const double now = time_.time() + 1e-6;
    const size_t count = delayedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& d = delayedCalls_[i];
        if (d.cancelled || d.due > now || d.frame >= time_.frameCount()) continue;
        Component* owner = d.owner;
        std::string name = d.name;
        if (d.period > 0.0) {
            d.due += d.period;
            d.frame = time_.frameCount();
        } else {
            d.cancelled = true;
        }
        if (trace_->on()) trace_->Record("invoke", {{"node", owner->node().name}, {"operation", name}});
        // May push to delayedCalls_: no references kept past here.
        GuardHook(*owner, "delayed call", [owner, &name] { owner->CallOperation(name); });
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled; });
}

void World::RunDelayedDestroys() {
    const double now = time_.time() + 1e-6;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].due <= now) {
            Destroy(delayedDestroys_[i].node);
            delayedDestroys_[i].node = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.node == nullptr; });
}

// [SECTION] destruction

namespace {
// The components of a dying subtree, children first, in the order they say goodbye.
void CollectFarewells(Node* n, std::vector<Component*>& out) {
    for (auto& child : n->children()) CollectFarewells(child.get(), out);
    for (auto& c : n->components()) out.push_back(c.get());
}
}  // namespace

void World::Farewell(Component* c) {
    if (!c->awoken_ || c->farewelled_) return;
    c->farewelled_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        GuardHook(*c, "OnDisable", [c] { c->OnDisable(); });
    }
    GuardHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
}

void World::FlushDestroyed() {
    if (flushing_) return;  // the flush under way takes what was queued
    flushing_ = true;
    // The lists are members only to keep their storage from frame to frame.
    FlushLists& f = flush_;
    while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
        // 1. Farewells, round after round, until no hook destroys, reparents or
        // makes more. Nothing is freed yet, so every pointer here stays good
        // whatever the hooks do to the tree (a node may go back to a pool).
        while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
            f.roundNodes.swap(destroyedNodes_);
            f.roundComps.swap(destroyedComponents_);
            f.farewells.assign(f.roundComps.begin(), f.roundComps.end());
            for (Node* n : f.roundNodes) CollectFarewells(n, f.farewells);
            for (Component* c : f.farewells) Farewell(c);
            f.nodes.insert(f.nodes.end(), f.roundNodes.begin(), f.roundNodes.end());
            f.comps.insert(f.comps.end(), f.roundComps.begin(), f.roundComps.end());
            f.roundNodes.clear();
            f.roundComps.clear();
        }

        // 2. Drop every pointer to what dies before freeing it.
        auto dead = [](Component* c) { return c->destroyed_; };
        std::erase_if(components_, dead);
        for (auto& list : byType_)
            if (list) std::erase_if(*list, dead);
        std::erase_if(pendingStart_, dead);
        std::erase_if(pendingAwake_, dead);
        std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled || d.owner->destroyed_; });
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.node->destroyed_; });

        // 3. Take each dying object out of the tree where it is now, then free
        // them together. A node under a dying node goes with that one.
        for (Component* c : f.comps) {
            if (c->node_->destroyed_) continue;
            auto& list = c->node_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            f.freedComps.push_back(std::move(*it));
            list.erase(it);
        }
        for (Node* n : f.nodes) {
            bool underDying = false;
            for (Node* p = n->parent_; p && !underDying; p = p->parent_) underDying = p->destroyed_;
            if (underDying) continue;
            auto& list = n->parent_ ? n->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [n](auto& p) { return p.get() == n; });
            f.freedNodes.push_back(std::move(*it));
            list.erase(it);
        }
        f.nodes.clear();
        f.comps.clear();
        f.farewells.clear();
        f.freedComps.clear();
        // A destructor that destroys more is taken by the next turn.
        for (std::unique_ptr<Node>& n : f.freedNodes) Recycle(std::move(n));
        f.freedNodes.clear();
    }
    flushing_ = false;
}

// Frees what the node holds as its destructor would (its components in order, then its children), and
// keeps the node itself for CreateNode. Every Ref to it reads as empty from here on.
void World::Recycle(std::unique_ptr<Node> node) {
    RefSlots::Release(node->refId_);
    node->components_.clear();
    for (std::unique_ptr<Node>& child : node->children_) Recycle(std::move(child));
    node->children_.clear();
    if (spareNodes_.size() < kSpareNodes) spareNodes_.push_back(std::move(node));
}

// [SECTION] scenes

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

void World::LoadScene(std::string_view name) {
    if (!scenes_.count(std::string(name))) {
        LogError("no scene named '", name, "'");
        return;
    }
    pendingScene_ = std::string(name);
}

void World::LoadSceneNow(std::string_view name) {
    if (!scenes_.count(std::string(name))) {
        LogError("no scene named '", name, "'");
        return;
    }
    if (inFrame_ || buildDepth_ > 0 || waking_ > 0 || flushing_) {
        // A frame, a build or a flush is walking the lists that a load empties.
        LogWarning("scene '", name, "' asked for at once during a frame or a build: loaded at the end of a frame");
        pendingScene_ = std::string(name);
        return;
    }
    DoSceneLoad(std::string(name));
}

void World::DoSceneLoad(const std::string& name) {
    World* previous = current_;
    current_ = this;
    for (size_t i = 0; i < services_.size(); ++i)
        if (Service* s = services_[i].get()) GuardService(*s, "BeforeSceneUnload", [s] { s->BeforeSceneUnload(); });
    // Index loop: ending a routine runs its locals' destructors, which may make
    // roots (and move the list); those go with the old scene too.
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!roots_[i]->persistent_) Destroy(roots_[i].get());
    FlushDestroyed();
    activeScene_ = name;
    if (trace_->on()) trace_->Record("scene_load", {{"scene", name}});
    SceneBuilder builder = scenes_[name];  // a copy: the builder may register scenes
    Build([&] { builder(*this); });
    current_ = previous;
}

// [SECTION] the frame

void World::RunFixedSteps() {
    while (time_.NextFixedStep()) {
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->started_ && c->isActiveAndEnabled()) GuardHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
        }
        const float dt = time_.fixedDeltaTime;
        for (size_t i = 0; i < services_.size(); ++i)
            if (Service* s = services_[i].get()) GuardService(*s, "FixedStep", [s, dt] { s->FixedStep(dt); });
        routines_.RunPass(RoutineScheduler::Pass::Fixed);
        time_.EndFixedStep();
    }
}

void World::RunStarts() {
    // Index loop: a Start may create components; they start next frame.
    const size_t count = pendingStart_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) {
            pendingStart_[i] = nullptr;
            continue;
        }
        if (c->createdFrame_ >= time_.frameCount() || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        pendingStart_[i] = nullptr;
        GuardHook(*c, "Start", [c] { c->Start(); });
    }
    std::erase(pendingStart_, nullptr);
}

void World::RunUpdates() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) GuardHook(*c, "Update", [c] { c->Update(); });
    }
}

void World::Frame(float realDt) {
    World* previous = current_;
    current_ = this;
    inFrame_ = true;
    time_.BeginFrame(realDt);
    input_.BeginFrame();                                     // 1
    RunFixedSteps();                                         // 2
    RunStarts();                                             // 3
    RunUpdates();                                            // 4
    routines_.RunPass(RoutineScheduler::Pass::Frame);        // 5
    RunDelayedCalls();                                       // 6
    RunDelayedDestroys();
    // Index loops over the services: a hook may add a service (a first animator
    // made in a click handler brings its own) and the list may grow.
    const float dt = time_.deltaTime(), unscaledDt = time_.unscaledDeltaTime();
    for (size_t i = 0; i < services_.size(); ++i)            // 7
        if (Service* s = services_[i].get()) GuardService(*s, "LateUpdate", [=] { s->LateUpdate(dt, unscaledDt); });
    for (size_t i = 0; i < services_.size(); ++i)            // 8
        if (Service* s = services_[i].get()) GuardService(*s, "Render", [s] { s->Render(); });
    routines_.RunPass(RoutineScheduler::Pass::EndOfFrame);   // 9
    FlushDestroyed();                                        // 10
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        DoSceneLoad(name);
    }
    inFrame_ = false;
    DestroyRemovedServices();
    trace_->Flush();  // what the frame did is on disk before the next one: a kill loses no more than a frame
    current_ = previous;
}

}  // namespace engine
