// Weak references: live while their target lives, empty from its destruction
// on, and never fooled by a new object taking the freed memory or slot.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
constexpr float kDt = 0.02f;
struct Probe : Component {};
}  // namespace

TEST(Ref, EmptyFromDestroyOnAndAfterTheFree) {
    World w;
    Node* n = w.CreateNode("n");
    Probe* p = n->AddComponent<Probe>();
    Ref<Node> node = n;
    Ref<Probe> probe = p;
    EXPECT_EQ(node.get(), n);
    EXPECT_EQ(probe.get(), p);
    w.Destroy(n);
    EXPECT_FALSE(node);  // dying: already empty within the frame
    EXPECT_FALSE(probe);
    w.Frame(kDt);  // freed
    EXPECT_EQ(node.get(), nullptr);
    EXPECT_EQ(probe.get(), nullptr);
}

TEST(Ref, ComponentDestroyedAloneLeavesTheNodeLive) {
    World w;
    Node* n = w.CreateNode("n");
    Ref<Probe> probe = n->AddComponent<Probe>();
    Ref<Node> node = n;
    w.Destroy(probe.get());
    w.Frame(kDt);
    EXPECT_FALSE(probe);
    EXPECT_EQ(node.get(), n);
}

TEST(Ref, ANewObjectInTheSameMemoryOrSlotIsNotTheOldOne) {
    World w;
    std::vector<Ref<Node>> old;
    for (int i = 0; i < 50; ++i) old.emplace_back(w.CreateNode("old"));
    for (auto& r : old) w.Destroy(r.get());
    w.Frame(kDt);
    for (int i = 0; i < 50; ++i) w.CreateNode("new");  // reuses freed slots and, likely, memory
    for (auto& r : old) EXPECT_FALSE(r);
}

TEST(Ref, DefaultAndNullAreEmptyAndEqual) {
    Ref<Node> a;
    Ref<Node> b = nullptr;
    EXPECT_FALSE(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == nullptr);
}

// A Ref member may name a type that is only declared ahead, like a plain pointer.
struct DeclaredAhead;
struct Holder {
    Ref<DeclaredAhead> later;
};
struct DeclaredAhead : Component {};

TEST(Ref, MemberOfATypeDeclaredAhead) {
    World w;
    Holder h;
    h.later = w.CreateNode("n")->AddComponent<DeclaredAhead>();
    EXPECT_TRUE(h.later);
}
