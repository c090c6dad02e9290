#pragma once
// A scene node: name, tag, layer, active flag, place in the tree, transform
// and components. Nodes are created and destroyed through the World; a node
// owns its children and its components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/BlockPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Tag.h"

namespace engine {

class Component;
class World;

class Node {
public:
    Node(World& world, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // [SECTION] identity
    std::string name;
    Tag tag = "Untagged";
    int layer = 0;  ///< 0..31; physics masks and cameras test 1 << layer
    World& world() const { return *world_; }
    /// Survives scene loads (only meaningful on a root node).
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }
    bool destroyed() const { return destroyed_; }
    /// The slot that Ref<Node> checks.
    RefId refId() const { return refId_; }

    // [SECTION] activation
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Deactivating ends the routines of every component below this node.
    void SetActive(bool active);

    // [SECTION] tree
    Node* parent() const { return parent_; }
    /// Reparents; keeps the world position and rotation when worldStays.
    void SetParent(Node* newParent, bool worldStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by slash path of names relative to this node ("a/b/c").
    Node* Find(std::string_view path) const;
    /// The first descendant (depth first) with this name.
    Node* FindDeep(std::string_view name) const;
    /// The node's path from its root, names joined by '/'.
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;

    // [SECTION] transform
    Vec3 localPosition{0.f};
    Quat localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale{1.f};

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = QuatFromEuler(degrees); }
    /// Scale of the node in the world (product of local scales; no shear).
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 forward() const { return rotation() * Forward(); }
    Vec3 up() const { return rotation() * Up(); }
    Vec3 right() const { return rotation() * Right(); }
    /// Turns the node so that its forward axis points at target.
    void LookAt(const Vec3& target, const Vec3& worldUp = Up());
    void Translate(const Vec3& delta) { SetPosition(position() + delta); }
    /// Turns by Euler degrees in local space (applied after the current rotation).
    void Rotate(const Vec3& degrees) { localRotation = localRotation * QuatFromEuler(degrees); }

    // [SECTION] components
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// The first component of type T on this node.
    template <class T>
    T* GetComponent() const;
    /// The first T on this node or below it (active or not when includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this node and below it, depth first (a per-frame walk takes ForEachComponentInChildren).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Calls fn(T*) for every T on this node and below it, without building a list.
    template <class T, class Fn>
    void ForEachComponentInChildren(Fn&& fn, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    Component* AttachComponent(std::unique_ptr<Component> c);
    /// A freed node made new for the World to hand out again (its lists keep their storage).
    void Reuse(std::string_view newName);
    void MarkDestroyed();
    void PropagateActivation(bool wasActive);

    World* world_;
    RefId refId_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    bool queued_ = false;  // on the World's list of nodes to free
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T, class... Args>
T* Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = As<T>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&out](T* t) { out.push_back(t); }, includeInactive);
    return out;
}

template <class T, class Fn>
void Node::ForEachComponentInChildren(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* t = As<T>(components_[i].get()); t && !components_[i]->destroyed()) fn(t);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachComponentInChildren<T>(fn, includeInactive);
}

}  // namespace engine
