// The scene tree: finding nodes, sibling order, reparenting and transforms.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tests/support/VecAsserts.h"

using namespace engine;

namespace {
using testsupport::ExpectNear;
}  // namespace

// Two kinds of search are set against each other: the world's Find takes either a full path or a
// bare name, while a node's Find takes a path relative to that node and FindDeep reaches a
// grandchild by name alone.
TEST(Node, FindsByNamePathAndIndex) {
    World w;
    Node* canvas = w.CreateNode("Canvas");
    Node* panel = w.CreateNode("Panel", canvas);
    Node* toast = w.CreateNode("Toast", panel);
    Node* hidden = w.CreateNode("Hidden", canvas);
    hidden->SetActive(false);

    EXPECT_EQ(w.Find("Canvas/Panel/Toast"), toast);
    EXPECT_EQ(w.Find("Toast"), toast);
    EXPECT_EQ(canvas->Find("Panel/Toast"), toast);
    EXPECT_EQ(canvas->FindDeep("Toast"), toast);
    // Children are indexed in creation order, Panel 0 and Hidden 1, and an inactive child keeps
    // its place. Index 2 is past the end and gives null.
    EXPECT_EQ(canvas->GetChild(1), hidden);
    EXPECT_EQ(canvas->GetChild(2), nullptr);
    EXPECT_EQ(w.Find("Hidden"), nullptr) << "the world's search sees active nodes only";
    EXPECT_EQ(w.FindIncludingInactive("Canvas/Hidden"), hidden);
    EXPECT_EQ(canvas->Find("Hidden"), hidden) << "a child path finds inactive children";
    EXPECT_EQ(w.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(toast->Path(), "Canvas/Panel/Toast");
}

TEST(Node, SiblingOrder) {
    World w;
    Node* root = w.CreateNode("root");
    Node* a = w.CreateNode("a", root);
    Node* b = w.CreateNode("b", root);
    Node* c = w.CreateNode("c", root);
    // The order goes from a, b, c to c, a, b here, and to c, b, a after the next move, so b ends
    // at index 1 without being moved itself.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
}

TEST(Node, ActiveInHierarchyFollowsParents) {
    World w;
    Node* root = w.CreateNode("root");
    Node* child = w.CreateNode("child", root);
    // Switching the parent off leaves the child's own flag alone; only the value that takes the
    // parents into account changes, so switching the parent on again is enough to bring the child
    // back.
    root->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(Node, WorldTransformThroughParents) {
    World w;
    Node* parent = w.CreateNode("parent");
    parent->localPosition = {10, 0, 0};
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->localScale = Vec3(2.f);
    Node* child = w.CreateNode("child", parent);
    child->localPosition = {0, 0, 1};

    // A quarter turn about y takes +z to +x; scale 2 doubles the offset.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    // Setting a world position works back through the parent: (10, 0, 4) less (10, 0, 0) is (0, 0,
    // 4), undoing the quarter turn gives (-4, 0, 0), and dividing by scale 2 gives (-2, 0, 0).
    child->SetPosition({10, 0, 4});
    ExpectNear(child->localPosition, {-2, 0, 0});

    Node* other = w.CreateNode("other");
    // Reparenting keeps the world transform. The new parent sits at the origin with scale 1, so
    // the child's local values have to take over what the old parent contributed.
    child->SetParent(other);
    ExpectNear(child->position(), {10, 0, 4});
    ExpectNear(child->lossyScale(), {2, 2, 2});
}

TEST(Node, EulerAnglesRoundTripInZxyOrder) {
    const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 15}, {80, 270, 300}};
    for (const Vec3& e : cases) {
        Quat q = QuatFromEuler(e);
        Quat back = QuatFromEuler(EulerFromQuat(q));
        // Rotations are compared, not angles, because different angle triples can describe one
        // rotation. The absolute value is needed since q and -q are the same rotation, with a dot
        // product of -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    // z first, then x, then y: (90, 90, 0) sends forward to -y then turns it in place about y.
    Quat q = QuatFromEuler({90, 90, 0});
    ExpectNear(q * Forward(), {0, -1, 0});
    // The x turn leaves +x where it is, and the y turn then carries it to -z. Turning about y
    // first would give another result.
    ExpectNear(q * Right(), {0, 0, -1});
}

TEST(Node, LookAtPointsForward) {
    World w;
    Node* n = w.CreateNode("n");
    n->localPosition = {1, 2, 3};
    // The direction is (5, 2, 3) less (1, 2, 3), which is (4, 0, 0). Both points have the same
    // height, so up stays exactly +y.
    n->LookAt({5, 2, 3});
    ExpectNear(n->forward(), {1, 0, 0});
    ExpectNear(n->up(), {0, 1, 0});
}

TEST(Node, RefusesToBecomeItsOwnDescendant) {
    World w;
    Node* a = w.CreateNode("a");
    Node* b = w.CreateNode("b", a);
    // Accepting b as parent would close a loop. The call leaves both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

// A freed node's storage is handed out again by CreateNode: the node that comes back is new in every way, and
// nothing that pointed at the old one reaches it.
TEST(Node, ANodeMadeFromAFreedOneStartsFresh) {
    struct Mark : Component {};
    World w;
    Node* keep = w.CreateNode("keep");
    Node* old = w.CreateNode("a long name that does not fit inline", keep);
    old->tag = "MainCamera";
    old->layer = 7;
    old->localPosition = {1.f, 2.f, 3.f};
    old->localRotation = QuatFromEuler({0.f, 90.f, 0.f});
    old->localScale = Vec3(2.f);
    old->SetActive(false);
    old->AddComponent<Mark>();
    w.CreateNode("child", old)->AddComponent<Mark>();
    const Ref<Node> stale = old;
    w.Destroy(old);
    // Destroy only marks the nodes; the frame frees them, so without it there would be no storage
    // to reuse.
    w.Frame(1.f / 60.f);

    // Destroying old freed its child as well, so two slots are free and either new node may land
    // in old's. From here on old serves as an address to compare with.
    Node* fresh = w.CreateNode("fresh");
    Node* second = w.CreateNode("second");
    ASSERT_TRUE(fresh == old || second == old) << "the freed storage is reused";
    for (Node* n : {fresh, second}) {
        EXPECT_EQ(n->tag, "Untagged");
        EXPECT_EQ(n->layer, 0);
        EXPECT_EQ(n->parent(), nullptr);
        EXPECT_TRUE(n->activeSelf());
        EXPECT_FALSE(n->destroyed());
        EXPECT_FALSE(n->persistent());
        EXPECT_EQ(n->childCount(), 0);
        EXPECT_TRUE(n->components().empty());
        ExpectNear(n->position(), Vec3(0.f));
        ExpectNear(n->lossyScale(), Vec3(1.f));
        ExpectNear(n->forward(), Forward());
    }
    EXPECT_EQ(fresh->name, "fresh");
    EXPECT_EQ(stale.get(), nullptr) << "a Ref to the freed node stays empty";
    // A Ref binds to the node living at the address when the Ref is made, which is why this one
    // holds while stale, made earlier from the same pointer, does not.
    const Ref<Node> live = old;  // the same storage, the new node
    EXPECT_EQ(live.get(), old) << "while one to the node made in its place holds";
    EXPECT_EQ(w.FindComponents<Mark>().size(), 0u);
    EXPECT_EQ(keep->childCount(), 0);
    // keep, fresh and second remain; the destroyed node took its child along.
    EXPECT_EQ(w.nodeCount(), 3);
}
