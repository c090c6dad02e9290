#include "engine/scene/ComponentTypes.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

namespace {
std::vector<componenttypes::Test>& tests() {
    static std::vector<componenttypes::Test> t;
    return t;
}
// Records are never freed: a class's answers hold for the whole process, and components point at them.
std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>>& classes() {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> c;
    return c;
}
}  // namespace

bool ComponentClass::Ask(TypeSlot slot, const Component& probe) {
    if (slot >= static_cast<TypeSlot>(answers_.size())) answers_.resize(static_cast<size_t>(slot) + 1, kUnknown);
    const bool yes = tests()[static_cast<size_t>(slot)](probe);
    answers_[static_cast<size_t>(slot)] = yes ? kYes : kNo;
    return yes;
}

namespace componenttypes {

TypeSlot NewSlot(Test test) {
    tests().push_back(test);
    return static_cast<TypeSlot>(tests().size() - 1);
}

ComponentClass& ClassOf(const Component& c) {
    if (!c.class_) {
        std::unique_ptr<ComponentClass>& record = classes()[std::type_index(typeid(c))];
        if (!record) record = std::make_unique<ComponentClass>();
        c.class_ = record.get();
    }
    return *c.class_;
}

}  // namespace componenttypes

}  // namespace engine
