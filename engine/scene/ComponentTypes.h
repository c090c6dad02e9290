#pragma once
// Which component types a component is, without a dynamic_cast on every look-up.
//
// Each type that is looked up (World::ForEachComponent<T>, Node::GetComponent<T>, ...) gets a small number,
// its slot, on its first look-up. Whether a component's class is-a T is asked once per class and slot, by
// one dynamic_cast, and remembered for the process: a subclass is found through each of its bases. Main
// thread only, like the scene itself.
//
//   if (Camera* c = engine::As<Camera>(component)) ...   // the dynamic_cast<Camera*> of a component
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// The number of a type that components are looked up by.
using TypeSlot = int;

/// What one component class is: the answers for every slot asked about so far.
class ComponentClass {
public:
    /// Whether this class (of which `probe` is an instance) is-a the slot's type.
    bool Is(TypeSlot slot, const Component& probe) {
        if (slot < static_cast<TypeSlot>(answers_.size()) && answers_[slot] != kUnknown) return answers_[slot] == kYes;
        return Ask(slot, probe);
    }

private:
    enum : int8_t { kUnknown = -1, kNo = 0, kYes = 1 };
    bool Ask(TypeSlot slot, const Component& probe);
    std::vector<int8_t> answers_;
};

namespace componenttypes {
using Test = bool (*)(const Component&);
/// A new slot whose type `test` tells (a dynamic_cast).
TypeSlot NewSlot(Test test);
/// The class record of a component, found once and kept in the component.
ComponentClass& ClassOf(const Component& c);
}  // namespace componenttypes

/// The slot of T (given on first use).
template <class T>
TypeSlot SlotOf() {
    static const TypeSlot slot =
        componenttypes::NewSlot([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    return slot;
}

/// Whether `c` is-a T.
template <class T>
bool IsA(const Component& c) {
    return componenttypes::ClassOf(c).Is(SlotOf<T>(), c);
}

/// `c` as a T, or nullptr when it is not one (what dynamic_cast<T*> answers).
template <class T, class C>
T* As(C* c) {
    static_assert(std::is_base_of_v<Component, std::remove_const_t<C>>, "As<T>: the argument must be a component");
    if (!c || !IsA<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component: found once the class is known to be one
}

}  // namespace engine
