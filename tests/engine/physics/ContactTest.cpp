// Contact events: what a collision reports, triggers that report each entering
// body once, kinematic bodies meeting static triggers, and handlers that
// destroy nodes while the events are being delivered.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"

using namespace physics_test;

namespace {

// Destroys its own node, or another one, when it is hit.
struct DestroyOnHit : Component {
    Node* victim = nullptr;  // null: its own node
    int heard = 0;
    void OnCollisionEnter(const Collision&) override {
        ++heard;
        world().Destroy(victim ? victim : &node());
    }
};

// Counts what it hears and, at once, what the physics reports about its node.
struct HearsAfterTheStep : Component {
    Vec3 positionWhenHit{0.f};
    void OnCollisionEnter(const Collision&) override { positionWhenHit = node().position(); }
};

Node* Trigger(PhysicsScene& s, const char* name, const Vec3& position, const Vec3& size) {
    Node* n = s.Wall(name, position, size);
    n->GetComponent<BoxCollider>()->isTrigger = true;
    n->AddComponent<ContactLog>();
    return n;
}

Node* Kinematic(PhysicsScene& s, const char* name, const Vec3& position, const Vec3& size, bool trigger = false) {
    Node* n = s.Wall(name, position, size);
    n->GetComponent<BoxCollider>()->isTrigger = trigger;
    n->AddComponent<Rigidbody>()->isKinematic = true;
    n->AddComponent<ContactLog>();
    return n;
}

}  // namespace

TEST(Collision, ReportsPointNormalAndVelocitiesToBothSidesOnce) {
    PhysicsScene s;
    Node* ground = s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    ground->tag = "Ground";
    auto* groundLog = ground->AddComponent<ContactLog>();
    Node* ball = s.Ball("ball", {1.f, 1.f, 2.f});
    ball->AddComponent<HearsAfterTheStep>();
    auto* log = ball->GetComponent<ContactLog>();

    s.Steps(100);  // falls, lands, rests: one contact
    ASSERT_EQ(log->collisions.size(), 1u);
    const Collision& c = log->collisions[0];
    EXPECT_EQ(c.other, ground);
    EXPECT_EQ(c.other->tag, "Ground");
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(c.point.x, 1.f, 0.02f);
    EXPECT_NEAR(c.point.y, 0.f, 0.02f);
    EXPECT_NEAR(c.point.z, 2.f, 0.02f);
    EXPECT_NEAR(c.normal.y, 1.f, 1e-3f);        // from the other side (ground) towards this one
    EXPECT_EQ(c.relativeVelocity, c.velocity);  // the ground stands still

    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& g = groundLog->collisions[0];
    EXPECT_EQ(g.other, ball);
    EXPECT_EQ(g.collider, ball->GetComponent<SphereCollider>());
    EXPECT_NEAR(g.normal.y, -1.f, 1e-3f);
    EXPECT_EQ(g.velocity, Vec3(0.f));
    EXPECT_EQ(g.relativeVelocity, -c.velocity);
    // Delivered after the step: the node already stands where the body is.
    EXPECT_NEAR(ball->GetComponent<HearsAfterTheStep>()->positionWhenHit.y, 0.25f, 0.05f);
}

TEST(Collision, SeparatingAndTouchingAgainReportsAgain) {
    PhysicsScene s;
    Node* ground = s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Node* ball = s.Ball("ball", {0.f, 0.5f, 0.f});
    ball->GetComponent<SphereCollider>()->bounciness = 0.9f;
    ground->GetComponent<BoxCollider>()->bounciness = 0.9f;
    s.Steps(80);
    // Each bounce is a new contact; the bounces shrink but there are several.
    EXPECT_GE(ball->GetComponent<ContactLog>()->CollisionsWith(ground), 3);
}

TEST(Trigger, ReportsOneBeginPerEnteringBody) {
    PhysicsScene s;
    Node* zone = Trigger(s, "zone", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    auto* zoneLog = zone->GetComponent<ContactLog>();

    auto flier = [&](const char* name, const Vec3& at, const Vec3& v) {
        Node* n = s.Ball(name, at, 0.2f);
        auto* rb = n->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->SetVelocity(v);
        return n;
    };
    Node* stays = flier("stays", {0.f, 0.f, -2.f}, {0.f, 0.f, 2.f});        // in, then stopped inside
    Node* passes = flier("passes", {0.5f, 0.5f, -3.f}, {0.f, 0.f, 3.f});    // in and out once
    Node* returns = flier("returns", {-0.5f, 0.f, -2.f}, {0.f, 0.f, 4.f});  // in, out, back in
    Node* missing = flier("misses", {3.f, 0.f, -3.f}, {0.f, 0.f, 3.f});     // beside the zone

    s.Steps(50);  // 1 s
    stays->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.f));
    returns->GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, -4.f});
    s.Steps(100);

    EXPECT_EQ(zoneLog->TriggersWith(stays), 1);
    EXPECT_EQ(zoneLog->TriggersWith(passes), 1);
    EXPECT_EQ(zoneLog->TriggersWith(returns), 2);
    EXPECT_EQ(zoneLog->TriggersWith(missing), 0);
    EXPECT_EQ(zoneLog->triggers.size(), 4u);
    // Both sides hear it; triggers are not collisions.
    EXPECT_EQ(stays->GetComponent<ContactLog>()->TriggersWith(zone), 1);
    EXPECT_EQ(returns->GetComponent<ContactLog>()->TriggersWith(zone), 2);
    EXPECT_TRUE(zoneLog->collisions.empty());
    EXPECT_TRUE(stays->GetComponent<ContactLog>()->collisions.empty());
    // Nothing was pushed: the stopped body is still inside.
    EXPECT_NEAR(stays->position().z, 2.f * 50 * kStep - 2.f, 1e-3f);
}

TEST(Trigger, FastBodyCrossingAThinTriggerInOneStepStillReports) {
    PhysicsScene s;
    Node* zone = Trigger(s, "sheet", {0.f, 0.f, 0.f}, {2.f, 2.f, 0.1f});
    Node* arrow = s.MakeNode("arrow", {0.f, 0.f, -1.1f});
    auto* rb = arrow->AddComponent<Rigidbody>(0.1f);
    rb->useGravity = false;
    arrow->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.3f));
    rb->SetVelocity({0.f, 0.f, 40.f});  // 0.8 a step: from in front to behind the sheet at once
    s.Steps(5);
    EXPECT_GT(arrow->position().z, 1.f);
    EXPECT_EQ(zone->GetComponent<ContactLog>()->TriggersWith(arrow), 1);
}

// A kinematic body moved by code meets static triggers and dynamic bodies; a
// static trigger and a moving kinematic trigger meet the other way round too.
TEST(Kinematic, MeetsStaticTriggersAndDynamicBodies) {
    PhysicsScene s;
    Node* shield = Kinematic(s, "shield", {-3.f, 0.f, 0.f}, {0.2f, 1.f, 1.f});
    shield->tag = "Shield";
    Node* enemy = Trigger(s, "enemy", {0.f, 0.f, 0.f}, {0.6f, 1.f, 0.6f});
    Node* wall = s.Wall("wall", {1.5f, 0.f, 0.f}, {0.3f, 1.f, 0.6f});  // static, solid, in the shield's path
    wall->AddComponent<ContactLog>();
    Node* ball = s.Ball("ball", {3.f, 0.f, 0.f}, 0.3f);
    ball->GetComponent<Rigidbody>()->useGravity = false;
    Node* sensor = Kinematic(s, "sensor", {0.f, 0.f, 6.f}, {0.5f, 0.5f, 0.5f}, true);  // a kinematic trigger
    Node* post = s.Wall("post", {3.f, 0.f, 6.f}, {0.5f, 1.f, 0.5f});
    post->AddComponent<ContactLog>();

    for (int i = 0; i < 60; ++i) {
        shield->Translate({0.15f, 0.f, 0.f});
        sensor->Translate({0.15f, 0.f, 0.f});
        s.Steps(1);
    }
    auto* shieldLog = shield->GetComponent<ContactLog>();
    EXPECT_EQ(shieldLog->TriggersWith(enemy), 1);
    EXPECT_EQ(enemy->GetComponent<ContactLog>()->TriggersWith(shield), 1);
    EXPECT_EQ(enemy->GetComponent<ContactLog>()->triggers[0].other->tag, "Shield");
    EXPECT_EQ(shieldLog->CollisionsWith(ball), 1);
    EXPECT_EQ(ball->GetComponent<ContactLog>()->CollisionsWith(shield), 1);
    EXPECT_GT(ball->position().x, shield->position().x);  // pushed ahead, not passed
    EXPECT_EQ(sensor->GetComponent<ContactLog>()->TriggersWith(post), 1);
    EXPECT_EQ(post->GetComponent<ContactLog>()->TriggersWith(sensor), 1);
    // A solid kinematic body and a solid static one do not meet.
    EXPECT_TRUE(wall->GetComponent<ContactLog>()->collisions.empty());
}

TEST(Kinematic, StaticColliderOnAMovingNodeFollowsItAndStillReports) {
    PhysicsScene s;
    // No Rigidbody: a trigger on a node that code moves (a running enemy).
    Node* runner = Trigger(s, "runner", {0.f, 0.f, 0.f}, {0.6f, 1.f, 0.6f});
    Node* shield = Kinematic(s, "shield", {3.f, 0.f, 0.f}, {0.2f, 1.f, 1.f});
    s.Steps(2);
    for (int i = 0; i < 40; ++i) {
        runner->Translate({0.1f, 0.f, 0.f});
        s.Steps(1);
    }
    // Only its moves brought it to the shield.
    EXPECT_EQ(runner->GetComponent<ContactLog>()->TriggersWith(shield), 1);
    EXPECT_EQ(shield->GetComponent<ContactLog>()->TriggersWith(runner), 1);
}

TEST(Trigger, ChildTriggerOfARigidbodyRidesWithItAndNamesItsNode) {
    PhysicsScene s;
    Node* zone = Trigger(s, "zone", {0.f, -3.f, 0.f}, {4.f, 1.f, 4.f});
    Node* body = s.Ball("body", {0.f, 0.f, 0.f}, 0.3f);
    Node* sense = s.MakeNode("sense", {0.f, 0.f, 0.f}, body);
    auto* senseBox = sense->AddComponent<BoxCollider>(Vec3(0.5f));
    senseBox->isTrigger = true;
    s.Steps(60);  // falls through the zone: the ball is solid, its child is a trigger
    auto* log = zone->GetComponent<ContactLog>();
    EXPECT_EQ(log->TriggersWith(body), 2);  // the ball's sphere and its trigger box, both named by the body's node
    bool sawSense = false;
    for (auto& t : log->triggers) sawSense |= t.collider == senseBox;
    EXPECT_TRUE(sawSense);
    EXPECT_LT(body->position().y, -4.f);
}

TEST(ContactEvents, HandlersMayDestroyNodesWhileEventsAreDelivered) {
    PhysicsScene s;
    Node* ground = s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    auto* groundLog = ground->AddComponent<ContactLog>();
    // Destroys itself on impact; the ground still hears it.
    Node* selfish = s.Ball("selfish", {-2.f, 1.f, 0.f});
    selfish->AddComponent<DestroyOnHit>();
    // Lands in the same step as the victim and is told first (it was made first),
    // so the victim, destroyed by then, hears nothing.
    Node* killer = s.Ball("killer", {0.f, 1.f, 0.f});
    auto* kill = killer->AddComponent<DestroyOnHit>();
    Node* victim = s.Ball("victim", {2.f, 1.f, 0.f});
    kill->victim = victim;
    int victimHeard = 0;
    struct Counter : Component {
        int* count = nullptr;
        void OnCollisionEnter(const Collision&) override { ++*count; }
    };
    victim->AddComponent<Counter>()->count = &victimHeard;

    s.Steps(60);
    EXPECT_EQ(s.world.Find("selfish"), nullptr);
    EXPECT_EQ(s.world.Find("victim"), nullptr);
    EXPECT_EQ(kill->heard, 1);
    EXPECT_EQ(victimHeard, 0);
    EXPECT_EQ(groundLog->CollisionsWith(selfish), 1);
    EXPECT_EQ(groundLog->CollisionsWith(killer), 1);
    EXPECT_EQ(groundLog->CollisionsWith(victim), 1);  // the ground was not destroyed
}

TEST(ContactEvents, DestroyingBetweenFixedStepsOfOneFrameIsSafe) {
    PhysicsScene s;
    s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    for (int i = 0; i < 8; ++i) {
        Node* n = s.Ball("ball", {static_cast<float>(i) - 4.f, 0.3f, 0.f});
        n->AddComponent<DestroyOnHit>();
    }
    // Long frames: several steps per frame while the destroyed balls still exist.
    for (int i = 0; i < 10; ++i) s.world.Frame(0.1f);
    EXPECT_EQ(s.world.Find("ball"), nullptr);
    EXPECT_NE(s.world.Find("ground"), nullptr);
}
