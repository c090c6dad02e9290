// A fixed-step simulation gives the same result every run: two fresh worlds
// built alike hash to the same state after many steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PhysicsTestKit.h"

using namespace physics_test;

namespace {

struct Swing : Component {
    void FixedUpdate() override { node().Rotate({0.f, 720.f * kStep, 0.f}); }
};

// FNV-1a over the bits of every float of the state.
struct Hash {
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(const Vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const Quat& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
};

// A pile of crates, balls and capsules on a floor, arrows shot at a swinging
// shield, and a trigger: every path of the step is exercised.
uint64_t Simulate(int steps, float nudge) {
    PhysicsScene s;
    s.Wall("floor", {0.f, -0.5f, 0.f}, {30.f, 1.f, 30.f});
    std::vector<Node*> bodies;
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 4 - layer; ++i) {
            Node* crate = s.MakeNode("crate", {static_cast<float>(i) + 0.5f * layer + nudge, 0.5f + layer, 0.f});
            crate->AddComponent<BoxCollider>(Vec3(0.98f));
            crate->AddComponent<Rigidbody>();
            bodies.push_back(crate);
        }
    for (int i = 0; i < 6; ++i) {
        Node* ball = s.Ball("ball", {1.f + 0.3f * i, 6.f + i, 0.2f * i});
        bodies.push_back(ball);
        Node* pill = s.MakeNode("pill", {-3.f, 2.f + i, 0.3f * i});
        pill->SetEulerAngles({0.f, 0.f, 30.f * i});
        pill->AddComponent<CapsuleCollider>(0.2f, 1.f);
        pill->AddComponent<Rigidbody>(0.5f);
        bodies.push_back(pill);
    }
    Node* pivot = s.MakeNode("pivot", {0.f, 1.f, 6.f});
    pivot->AddComponent<Swing>();
    Node* shield = s.MakeNode("shield", {0.f, 1.f, 7.f}, pivot);
    shield->AddComponent<BoxCollider>(Vec3(1.2f, 1.2f, 0.1f));
    shield->AddComponent<Rigidbody>()->isKinematic = true;
    s.Wall("zone", {0.f, 1.f, 3.f}, {4.f, 2.f, 1.f})->GetComponent<BoxCollider>()->isTrigger = true;
    for (int i = 0; i < 12; ++i) {
        Vec3 from(-3.f + 0.5f * i, 1.2f, 12.f);
        Node* arrow = s.MakeNode("arrow", from);
        arrow->LookAt({0.f, 1.f, 6.f});
        arrow->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.8f));
        auto* rb = arrow->AddComponent<Rigidbody>(0.1f);
        rb->SetVelocity(arrow->forward() * (20.f + i));
        arrow->AddComponent<ContactLog>();
        bodies.push_back(arrow);
    }

    s.Steps(steps);
    Hash h;
    for (Node* n : bodies) {
        h.Add(n->position());
        h.Add(n->rotation());
        h.Add(n->GetComponent<Rigidbody>()->velocity());
        if (auto* log = n->GetComponent<ContactLog>())
            h.Add(static_cast<float>(log->collisions.size() * 100 + log->triggers.size()));
    }
    return h.value;
}

}  // namespace

TEST(Determinism, SameSceneSameStepsSameState) {
    uint64_t first = Simulate(300, 0.f);
    EXPECT_EQ(Simulate(300, 0.f), first);
    // The hash does see the state: a millimetre's change at the start shows.
    EXPECT_NE(Simulate(300, 0.001f), first);
}
