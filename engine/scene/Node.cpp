#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

Node::Node(World& world, std::string name) : name(std::move(name)), world_(&world), refId_(RefSlots::Acquire()) {}

Node::~Node() { RefSlots::Release(refId_); }

void Node::Reuse(std::string_view newName) {
    refId_ = RefSlots::Acquire();
    name.assign(newName);
    tag.Reset("Untagged");
    layer = 0;
    localPosition = Vec3(0.f);
    localRotation = Quat(1.f, 0.f, 0.f, 0.f);
    localScale = Vec3(1.f);
    parent_ = nullptr;
    activeSelf_ = true;
    persistent_ = false;
    destroyed_ = false;
    queued_ = false;
}

// [SECTION] activation

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_->SceneChanged();
    if (activeInHierarchy() != was) PropagateActivation(was);
}

// `wasActive` is the state being left: true deactivates the components, false activates them. A
// child whose own flag is off is skipped with its subtree, since it was inactive before and
// remains so.
void Node::PropagateActivation(bool wasActive) {
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (wasActive)
            world_->ComponentDeactivated(c);
        else
            world_->ComponentActivated(c);
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_ && !children_[i]->destroyed_) children_[i]->PropagateActivation(wasActive);
}

// [SECTION] tree

void Node::SetParent(Node* newParent, bool worldStays) {
    if (newParent == parent_) return;
    for (Node* n = newParent; n; n = n->parent_)
        if (n == this) {
            LogError("cannot put '", name, "' under its own descendant '", newParent->name, "'");
            return;
        }
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    auto& to = newParent ? newParent->children_ : world_->roots_;
    to.push_back(std::move(self));
    parent_ = newParent;
    world_->SceneChanged();

    // A node moved under a dying parent dies with it (queued so that its
    // components say goodbye); a dying node moved out from under one is freed
    // on its own. The World frees each queued node once, wherever it then is.
    if (newParent && newParent->destroyed_ && !destroyed_) {
        world_->MarkNodeDestroyed(this);
        world_->QueueDestroyed(this);
    } else if (destroyed_ && !(newParent && newParent->destroyed_)) {
        world_->QueueDestroyed(this);
    }

    if (worldStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.f);
        localScale = Vec3(ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                          ps.z != 0.f ? worldScale.z / ps.z : 0.f);
    }
    if (activeInHierarchy() != was) PropagateActivation(was);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final place, counted after removal: moving A to 2 in A, B, C, D gives B, C, A,
// D. Values out of range go to the nearest end.
void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    int from = GetSiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from < 0 || from == to) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : world_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Each segment takes the first live child of that name and never goes back: for "a/b", a second
// child "a" is not tried when the first has no "b". An empty path gives null, because `at` is
// still this node.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<Node*>(at == this ? nullptr : at);
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child. A destroyed child hides everything below it.
Node* Node::FindDeep(std::string_view wanted) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name == wanted) return c.get();
        if (Node* n = c->FindDeep(wanted)) return n;
    }
    return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// [SECTION] transform

Mat4 Node::localToWorld() const {
    // Read right to left: a point is scaled, then rotated, then moved, and only then taken through
    // the parent's matrix.
    Mat4 local =
        glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.f), localScale);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 Node::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Node::TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.f)); }

Vec3 Node::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.f)); }

Vec3 Node::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

// The parent's scale counts too: under an unrotated parent at x = 10 with scale 2, world x = 14 is
// stored as local 2.
void Node::SetPosition(const Vec3& world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Node::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Node::SetRotation(const Quat& world) {
    // Solves parent * local = world for local; normalizing removes rounding drift from the stored
    // quaternion.
    localRotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

void Node::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // A target at the node's own position gives no direction to normalize, so the rotation is
    // kept.
    if (glm::length(d) < 1e-6f) return;
    d = glm::normalize(d);
    // An up vector nearly parallel to the view direction cannot fix the roll, so Forward() stands
    // in for it.
    Vec3 up = std::abs(glm::dot(d, glm::normalize(worldUp))) > 0.9999f ? Forward() : worldUp;
    SetRotation(glm::quatLookAtLH(d, up));
}

// [SECTION] components

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry are in place before the World hears of the component, so
    // node() already works during registration.
    raw->node_ = this;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    return raw;
}

}  // namespace engine
