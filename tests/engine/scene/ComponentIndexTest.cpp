// The World's components by type: a walk visits every live component of the type asked for (its subclasses
// included) in the order they were attached, whether the type was first asked for before or after they
// came, and skips those destroyed or under an inactive node at the moment of the visit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

struct Named : Component {
    std::string label;
};
struct Shooter : Named {};   // found through Named
struct Archer : Shooter {};  // two levels down
struct Other : Component {};
struct Listener {  // an interface beside Component
    virtual ~Listener() = default;
};
struct Ear : Component, Listener {};

Named* Add(Node* n, std::string label, bool shooter = false) {
    Named* c = shooter ? n->AddComponent<Shooter>() : n->AddComponent<Named>();
    c->label = std::move(label);
    return c;
}

template <class T>
std::string Walk(const World& w, bool includeInactive = false) {
    std::string seen;
    w.ForEachComponent<T>([&](T* c) { seen += c->label; }, includeInactive);
    return seen;
}

}  // namespace

TEST(ComponentIndex, VisitsInAttachOrderNotTreeOrderAndFindsSubclassesThroughTheirBases) {
    World w;
    Node* first = w.CreateNode("first");
    Node* second = w.CreateNode("second");
    Add(second, "a");
    first->AddComponent<Other>();
    Add(first, "b", true);
    EXPECT_EQ(Walk<Named>(w), "ab") << "attach order, though 'first' comes first in the tree";
    EXPECT_EQ(Walk<Shooter>(w), "b");
    // Attached once the lists exist: they are kept up to date, at the end.
    Add(w.CreateNode("child", first), "c", true);
    w.CreateNode("third")->AddComponent<Archer>()->label = "d";
    EXPECT_EQ(Walk<Named>(w), "abcd");
    EXPECT_EQ(Walk<Shooter>(w), "bcd");
    EXPECT_EQ(Walk<Archer>(w), "d") << "a type first asked for now is found by one pass, in the same order";
    EXPECT_EQ(w.FindComponents<Named>().size(), 4u);
    EXPECT_EQ(first->GetComponent<Named>()->label, "b") << "the node's own look-up finds the subclass too";
    EXPECT_EQ(first->GetComponent<Archer>(), nullptr);
    EXPECT_EQ(first->GetComponentsInChildren<Shooter>().size(), 2u);

    Ear* ear = w.CreateNode("ear")->AddComponent<Ear>();
    ASSERT_EQ(w.FindComponents<Listener>().size(), 1u);
    EXPECT_EQ(w.FindComponents<Listener>()[0], static_cast<Listener*>(ear)) << "an interface beside Component";
}

TEST(ComponentIndex, DisablingOrDeactivatingKeepsAComponentsPlace) {
    World w;
    Named* a = Add(w.CreateNode("a"), "a");
    Node* bNode = w.CreateNode("b");
    Named* b = Add(bNode, "b");
    Add(w.CreateNode("c"), "c");
    EXPECT_EQ(Walk<Named>(w), "abc");
    b->SetEnabled(false);
    EXPECT_EQ(Walk<Named>(w), "abc") << "a disabled component is still there (callers read enabled())";
    b->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Walk<Named>(w), "abc") << "re-enabled in its own place, not at the end";
    bNode->SetActive(false);
    EXPECT_EQ(Walk<Named>(w), "ac");
    EXPECT_EQ(Walk<Named>(w, true), "abc");
    bNode->SetActive(true);
    EXPECT_EQ(Walk<Named>(w), "abc");
}

TEST(ComponentIndex, ADestroyDuringAWalkSkipsItsVictimAndAnAttachIsVisited) {
    World w;
    Named* a = Add(w.CreateNode("a"), "a");
    Named* b = Add(w.CreateNode("b"), "b");
    Node* cNode = w.CreateNode("c");
    Add(cNode, "c");
    Add(w.CreateNode("d"), "d");
    std::string seen;
    w.ForEachComponent<Named>([&](Named* n) {
        seen += n->label;
        if (n == a) {
            w.Destroy(b);      // a later component
            w.Destroy(cNode);  // a later node
            Add(w.CreateNode("e"), "e");
        }
    });
    EXPECT_EQ(seen, "ade");
    w.Frame(1.f / 60.f);  // the destruction is carried out
    EXPECT_EQ(Walk<Named>(w), "ade");
    Add(w.CreateNode("f"), "f");
    EXPECT_EQ(Walk<Named>(w), "adef") << "the freed ones left no gap and no stale entry";
}
