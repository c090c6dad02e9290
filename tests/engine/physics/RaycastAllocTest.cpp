// Ray casts allocate nothing once the world's scratch has grown: the throw line casts a bouncing ray on every
// move of the finger.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "tests/support/AllocationCount.h"

using namespace physics_test;

TEST(RaycastAllocation, ARepeatedBouncingCastAllocatesNothing) {
    PhysicsScene s;
    for (int i = 0; i < 12; ++i) {
        Node* member = s.MakeNode("member", {(i % 4) * 1.5f - 2.25f, 0.f, 6.f + (i / 4) * 1.5f});
        member->AddComponent<Rigidbody>()->isKinematic = true;
        Node* body = s.MakeNode("body", member->position(), member);
        body->layer = 10;
        body->AddComponent<CapsuleCollider>(0.4f, 1.8f)->isTrigger = true;
    }
    s.Steps(1);
    auto bounce = [&s](float angle) {
        Vec3 origin(0.f), dir(std::sin(angle), 0.f, std::cos(angle));
        RaycastHit hit;
        int hits = 0;
        for (; hits < 32 && s.physics.Raycast(origin, dir, INFINITY, 1u << 10, hit, QueryTriggers::Collide); ++hits) {
            dir = dir - 2.f * glm::dot(dir, hit.normal) * hit.normal;
            origin = hit.point;
        }
        return hits;
    };
    int warm = 0;
    for (int a = -30; a <= 30; ++a) warm += bounce(a * 0.01f);  // the scratch grows here
    ASSERT_GT(warm, 0);
    testsupport::CountAllocations count;
    int hits = 0;
    for (int a = -30; a <= 30; ++a) hits += bounce(a * 0.01f);
    EXPECT_EQ(hits, warm);
    EXPECT_EQ(count.count(), 0);
}
