#include "engine/scene/World.h"

#include <algorithm>

#include "engine/log/Log.h"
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
    for (auto& r : roots_) Destroy(r.get());
    FlushDestroyed();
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

Node* World::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* raw = node.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(node));
    if (parent && parent->destroyed_) raw->destroyed_ = true;  // goes with its dying parent
    return raw;
}

void World::Build(const std::function<void()>& build) {
    World* previous = current_;
    current_ = this;
    ++buildDepth_;
    build();
    if (--buildDepth_ == 0) {
        // Wake in creation order; Awake may create more (woken as they come).
        for (size_t i = 0; i < pendingAwake_.size(); ++i) {
            Component* c = pendingAwake_[i];
            if (!c->destroyed_ && c->node().activeInHierarchy()) WakeComponent(c);
        }
        pendingAwake_.clear();
    }
    current_ = previous;
}

Node* World::Instantiate(std::string_view path, Node* parent) {
    const TemplateBuilder* builder = templates_.Find(path);
    if (!builder) {
        LogError("no template at '", path, "'");
        return nullptr;
    }
    Node* root = nullptr;
    Build([&] {
        root = CreateNode(std::string(Templates::NameOf(path)) + "(Clone)", parent);
        (*builder)(*root);
    });
    return root;
}

void World::RegisterComponent(Component* c) {
    c->createdFrame_ = time_.frameCount();
    if (c->node().destroyed_) {
        // Added to a dying node (say, from an OnDestroy): it never wakes and
        // goes with its node; no list of ours may point at it.
        c->destroyed_ = true;
        return;
    }
    components_.push_back(c);
    if (buildDepth_ > 0) pendingAwake_.push_back(c);
    else if (c->node().activeInHierarchy()) WakeComponent(c);
}

void World::WakeComponent(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->createdFrame_ = time_.frameCount();
    c->Awake();
    if (!c->destroyed_) pendingStart_.push_back(c);
    if (c->isActiveAndEnabled() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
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
        c->OnEnable();
    }
}

void World::ComponentDeactivated(Component* c) {
    routines_.StopAll(c);
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::StopOwnedBy(Component* c) {
    routines_.StopAll(c);
    CancelInvoke(c, {}, true);
}

void World::MarkNodeDestroyed(Node* n) {
    n->destroyed_ = true;
    for (auto& c : n->components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        StopOwnedBy(c.get());
    }
    for (auto& child : n->children_)
        if (!child->destroyed_) MarkNodeDestroyed(child.get());
}

void World::Destroy(Node* node) {
    if (!node || node->destroyed_) return;
    MarkNodeDestroyed(node);
    destroyedNodes_.push_back(node);
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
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
        owner->CallOperation(name);  // may push to delayedCalls_: no references kept past here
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

void World::FlushDestroyed() {
    while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
        std::vector<Node*> nodes;
        nodes.swap(destroyedNodes_);
        std::vector<Component*> comps;
        comps.swap(destroyedComponents_);

        // Only the top of each destroyed subtree is freed; its children go with it.
        std::vector<Node*> tops;
        for (Node* n : nodes) {
            bool underDestroyed = false;
            for (Node* p = n->parent_; p; p = p->parent_)
                if (p->destroyed_) underDestroyed = true;
            if (!underDestroyed && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
        }
        auto farewell = [](Component* c) {
            if (!c->awoken_ || c->farewelled_) return;
            c->farewelled_ = true;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
        };
        std::function<void(Node*)> farewellTree = [&](Node* n) {
            for (size_t i = 0; i < n->children_.size(); ++i) farewellTree(n->children_[i].get());
            for (size_t i = 0; i < n->components_.size(); ++i) farewell(n->components_[i].get());
        };
        for (Component* c : comps) farewell(c);
        for (Node* n : tops) farewellTree(n);

        // Drop every pointer to what dies before freeing it.
        auto dead = [](Component* c) { return c->destroyed_; };
        std::erase_if(components_, dead);
        std::erase_if(pendingStart_, dead);
        std::erase_if(pendingAwake_, dead);
        std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled || d.owner->destroyed_; });
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.node->destroyed_; });

        for (Component* c : comps) {
            if (c->node_->destroyed_) continue;  // freed with its node
            auto& list = c->node_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        for (Node* n : tops) {
            auto& list = n->parent_ ? n->parent_->children_ : roots_;
            std::erase_if(list, [n](auto& p) { return p.get() == n; });
        }
    }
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
    if (inFrame_) {
        // The frame is walking the component list: a load now would pull it away.
        LogWarning("scene '", name, "' asked for at once during a frame: loaded at the end of it");
        pendingScene_ = std::string(name);
        return;
    }
    DoSceneLoad(std::string(name));
}

void World::DoSceneLoad(const std::string& name) {
    World* previous = current_;
    current_ = this;
    for (size_t i = 0; i < services_.size(); ++i)
        if (services_[i]) services_[i]->BeforeSceneUnload();
    for (auto& r : roots_)
        if (!r->persistent_) Destroy(r.get());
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
            if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        for (size_t i = 0; i < services_.size(); ++i)
            if (services_[i]) services_[i]->FixedStep(time_.fixedDeltaTime);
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
        c->Start();
    }
    std::erase(pendingStart_, nullptr);
}

void World::RunUpdates() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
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
    for (size_t i = 0; i < services_.size(); ++i)            // 7
        if (services_[i]) services_[i]->LateUpdate(time_.deltaTime(), time_.unscaledDeltaTime());
    for (size_t i = 0; i < services_.size(); ++i)            // 8
        if (services_[i]) services_[i]->Render();
    routines_.RunPass(RoutineScheduler::Pass::EndOfFrame);   // 9
    FlushDestroyed();                                        // 10
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        DoSceneLoad(name);
    }
    inFrame_ = false;
    DestroyRemovedServices();
    current_ = previous;
}

}  // namespace engine
