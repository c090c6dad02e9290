#pragma once
// Weak, generation-checked references to nodes and components.
//
//   engine::Ref<Projectile> live = projectile;   // keep across frames
//   if (Projectile* p = live.get()) p->Fly();    // empty once it is destroyed
//
// A Ref reads as empty as soon as its target is destroyed (from the Destroy
// call on, not only once it is freed at the end of the frame), so a kept
// reference never reaches a dying or freed object. Every node and component
// takes a slot of one process-wide table of generations when it is made and
// gives it back, with a new generation, when it is freed; a Ref compares the
// generation it saw with the slot's. Main thread only, like the scene itself.
#include <cstdint>
#include <type_traits>

namespace engine {

class Node;
class Component;

/// A slot and the generation it had when the object took it.
struct RefId {
    uint32_t slot = 0;
    uint32_t generation = 0;
};

/// The table of generations behind every Ref.
class RefSlots {
public:
    /// A fresh slot for a new object.
    static RefId Acquire();
    /// Frees the slot: every Ref that holds `id` reads as empty from now on.
    static void Release(RefId id);
    static bool Alive(RefId id);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Reset(target); }  // NOLINT: implicit, like the plain pointer it replaces
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    /// The target, or nullptr once it is destroyed (or when none was given).
    T* get() const { return ptr_ && RefSlots::Alive(id_) && !ptr_->destroyed() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    /// Reads as the plain pointer (null once the target is destroyed), so a Ref passes where a T* is taken and
    /// compares as one (two empty Refs are equal).
    operator T*() const { return get(); }  // NOLINT: implicit on purpose
    void Reset(T* target = nullptr) {
        // Checked here, not on the class, so that a Ref<T> member may name a type declared only ahead.
        static_assert(std::is_base_of_v<Node, T> || std::is_base_of_v<Component, T>,
                      "Ref<T>: T must be engine::Node or derive from engine::Component");
        ptr_ = target;
        id_ = target ? target->refId() : RefId{};
    }

private:
    T* ptr_ = nullptr;
    RefId id_;
};

}  // namespace engine
