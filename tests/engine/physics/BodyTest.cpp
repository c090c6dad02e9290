// Rigid bodies: gravity, kinematic switching, forces, write-back to nodes under
// any parent, compound bodies, colliders switched off, nodes moved by code.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/log/Log.h"

using namespace physics_test;

namespace {

// Steps a physics scene a known number of times and compares bodies, nodes and ray hits with
// values worked out by hand. Code writes to nodes and component fields, a step carries those
// changes into the simulation, and the resulting poses are written back to the nodes of dynamic
// bodies. One step is 0.02 s, so 50 steps are one second. Scenes are built anew for each test, and
// inside loops for each case, so contacts and velocities start from nothing.
constexpr float kG = 9.81f;

// Fall speed after n steps of free fall: Bullet integrates velocity first.
float FallSpeed(int steps) { return kG * kStep * static_cast<float>(steps); }

}  // namespace

TEST(Rigidbody, FallsUnderGravityAndWritesItsWorldPoseUnderAnyParent) {
    PhysicsScene s;
    // A turned, scaled, moved parent: the body's world pose must still be what the simulation says.
    Node* parent = s.MakeNode("parent", {3.f, 2.f, -1.f});
    parent->SetEulerAngles({0.f, 90.f, 30.f});
    parent->localScale = Vec3(2.f, 0.5f, 1.f);
    Node* free = s.MakeNode("free", {0.f, 10.f, 0.f});
    free->AddComponent<Rigidbody>();
    // The position is given in world space even under a parent, so both bodies start at height 10.
    Node* child = s.MakeNode("child", {1.f, 10.f, 1.f}, parent);
    child->AddComponent<Rigidbody>();

    s.Steps(25);
    for (Node* n : {free, child}) {
        SCOPED_TRACE(n->name);
        EXPECT_NEAR(n->GetComponent<Rigidbody>()->velocity().y, -FallSpeed(25), 1e-3f);
        float drop = 10.f - n->position().y;
        // Stepping velocity first falls slightly further than the formula: 9.81 * 0.02 * 0.02 *
        // 325 = 1.275 against 1.226 after 25 steps, which the tolerance of 0.1 covers.
        EXPECT_NEAR(drop, 0.5f * kG * 0.5f * 0.5f, 0.1f);  // about g t^2 / 2 after 0.5 s
    }
    // The turned parent must not bend the fall: world x and z stay where they began.
    EXPECT_NEAR(child->position().x, 1.f, 1e-4f);
    EXPECT_NEAR(child->position().z, 1.f, 1e-4f);
    EXPECT_NEAR(free->position().y, child->position().y, 1e-4f);
}

TEST(Rigidbody, GravityCanBeSwitchedPerBodyAndChangedForTheWorld) {
    PhysicsScene s;
    Node* floating = s.MakeNode("floating", {0.f, 5.f, 0.f});
    auto* rb = floating->AddComponent<Rigidbody>();
    rb->useGravity = false;
    Node* falling = s.MakeNode("falling", {2.f, 5.f, 0.f});
    falling->AddComponent<Rigidbody>();

    s.Steps(10);
    EXPECT_FLOAT_EQ(floating->position().y, 5.f);
    EXPECT_LT(falling->position().y, 4.9f);

    rb->useGravity = true;  // switched on at run time, as a blocked arrow does
    s.Steps(10);
    // Counted from the switch: ten steps give 1.962, so the ten spent without gravity left no
    // debt.
    EXPECT_NEAR(rb->velocity().y, -FallSpeed(10), 1e-3f);

    s.physics.SetGravity({0.f, 0.f, 5.f});
    s.Steps(10);
    // New gravity only changes what is added from now on. The 1.962 already gained downwards
    // stays, and z gains 5 * 10 * 0.02 = 1.
    EXPECT_NEAR(rb->velocity().y, -FallSpeed(10), 1e-3f);
    EXPECT_NEAR(rb->velocity().z, 5.f * 10 * kStep, 1e-3f);
}

TEST(Rigidbody, KinematicFlagSwitchesAtRunTime) {
    PhysicsScene s;
    Node* n = s.MakeNode("shield", {0.f, 5.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>();
    n->AddComponent<BoxCollider>(Vec3(1.f, 1.f, 0.1f));
    s.Steps(10);
    ASSERT_LT(rb->velocity().y, -1.f);

    // Kinematic: it stops falling and follows its node as code moves it.
    rb->isKinematic = true;
    // One step lets the body take the flag over before code moves the node.
    s.Steps(1);
    n->SetPosition({4.f, 6.f, 0.f});
    s.Steps(5);
    // Compared exactly, because a kinematic body must not write its pose back to its node.
    EXPECT_EQ(n->position(), Vec3(4.f, 6.f, 0.f));
    RaycastHit hit;
    // The node's position alone proves nothing about the simulation; the ray shows that the body
    // came along.
    ASSERT_TRUE(s.physics.Raycast({4.f, 6.f, -5.f}, Forward(), 10.f, kAllLayers, hit));
    EXPECT_EQ(hit.node, n);

    // Dynamic again: it drops from where its node stands, from rest.
    rb->isKinematic = false;
    s.Steps(1);
    // One step from rest is 0.196. The nearly 2 m/s of the first fall must not come back.
    EXPECT_NEAR(rb->velocity().y, -FallSpeed(1), 1e-3f);
    EXPECT_NEAR(n->position().x, 4.f, 1e-4f);
    EXPECT_LT(n->position().y, 6.f);
}

TEST(Rigidbody, VelocityGivenWhileKinematicLaunchesTheBodyWhenLetGo) {
    PhysicsScene s;
    Node* n = s.MakeNode("shield", {0.f, 1.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    n->AddComponent<BoxCollider>(Vec3(1.f, 1.f, 0.1f));
    s.Steps(3);
    rb->SetVelocity({0.f, 30.f, 0.f});
    s.Steps(1);
    EXPECT_EQ(n->position().y, 1.f);  // still held by its node
    rb->isKinematic = false;
    s.Steps(1);
    // The velocity was kept while the body was held: 30 - 0.196 = 29.804, which lifts it by about
    // 0.6 in one step, from 1 to 1.6.
    EXPECT_NEAR(rb->velocity().y, 30.f - FallSpeed(1), 1e-3f);
    EXPECT_GT(n->position().y, 1.5f);
}

TEST(Rigidbody, KinematicBodyReportsTheSpeedOfItsNode) {
    PhysicsScene s;
    Node* n = s.MakeNode("mover", {0.f, 0.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    n->AddComponent<SphereCollider>(0.5f);
    // The body settles at its node first, so the speed below comes only from the moves.
    s.Steps(2);
    for (int i = 0; i < 5; ++i) {
        n->Translate({0.1f, 0.f, 0.f});
        s.Steps(1);
    }
    // A kinematic speed is derived from how far the node went in a step: 0.1 / 0.02 = 5.
    EXPECT_NEAR(rb->velocity().x, 0.1f / kStep, 1e-3f);
}

TEST(Rigidbody, ForceModesChangeVelocityByMass) {
    struct Case {
        Rigidbody::ForceMode mode;
        float expected;  // x velocity after one step for a push of 4 on a 2 kg body
    };
    // Force and Impulse are divided by the mass, and Force and Acceleration act for one step of
    // 0.02 s: 0.04, 0.08, 2 and 4.
    const Case cases[] = {
        {Rigidbody::ForceMode::Force, 4.f / 2.f * kStep},
        {Rigidbody::ForceMode::Acceleration, 4.f * kStep},
        {Rigidbody::ForceMode::Impulse, 4.f / 2.f},
        {Rigidbody::ForceMode::VelocityChange, 4.f},
    };
    // A push given before the first step has to wait for it and must not be lost.
    for (bool beforeFirstStep : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " before " << beforeFirstStep);
            PhysicsScene s;
            auto* rb = s.MakeNode("body", {0.f, 0.f, 0.f})->AddComponent<Rigidbody>(2.f);
            rb->useGravity = false;
            if (!beforeFirstStep) s.Steps(1);
            rb->AddForce({4.f, 0.f, 0.f}, c.mode);
            s.Steps(1);
            EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
            s.Steps(1);  // a force lasts one step, an impulse is kept
            EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        }
    }
}

TEST(Rigidbody, FrozenAxesStayPut) {
    PhysicsScene s;
    s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Node* n = s.MakeNode("crate", {0.f, 2.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>();
    n->AddComponent<BoxCollider>(Vec3(1.f));
    // Rotation is frozen about all axes, position only along x. The velocities set below push
    // against exactly these.
    rb->constraints = Rigidbody::kFreezeRotation | Rigidbody::kFreezePositionX;
    rb->SetVelocity({3.f, 0.f, 0.f});
    rb->SetAngularVelocity({5.f, 5.f, 5.f});
    s.Steps(60);
    EXPECT_NEAR(n->position().x, 0.f, 1e-4f);
    // The ground's top is at y = 0, so a crate of edge 1 rests with its centre at 0.5. The fall
    // takes about 0.55 s of the 1.2 s simulated.
    EXPECT_NEAR(n->position().y, 0.5f, 0.05f);  // it still falls and lands
    EXPECT_NEAR(glm::dot(n->rotation(), IdentityQuat()), 1.f, 1e-5f);
}

TEST(Rigidbody, BadMassAndSizeAreLoggedOnceAndTheBodyStillMoves) {
    Log::SetEcho(false);
    // Taken before the scene exists, so the exact count below also requires that building it logs
    // nothing.
    long long before = Log::count();
    PhysicsScene s;
    Node* n = s.MakeNode("broken", {0.f, 5.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>(-3.f);
    n->AddComponent<BoxCollider>(Vec3(NAN, 1.f, 1.f));
    s.Steps(5);
    Log::SetEcho(true);
    EXPECT_EQ(Log::count(), before + 2);  // once each, not every step
    // Gravity acts independently of mass, so whatever replaces the bad mass does not alter the
    // fall.
    EXPECT_NEAR(rb->velocity().y, -FallSpeed(5), 1e-3f);
    RaycastHit hit;
    EXPECT_TRUE(s.physics.Raycast(n->position() + Vec3(0.f, 5.f, 0.f), -Up(), 10.f, kAllLayers, hit));  // a unit box
    // The ray starts 5 above the centre and meets the top half a unit above it: 5 - 0.5 = 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST(Rigidbody, NodeMovedByCodeTakesItsDynamicBodyAlong) {
    PhysicsScene s;
    Node* n = s.MakeNode("arrow", {0.f, 0.f, 0.f});
    auto* rb = n->AddComponent<Rigidbody>(0.1f);
    rb->useGravity = false;
    n->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.8f));
    rb->SetVelocity({0.f, 0.f, 5.f});
    s.Steps(5);
    n->SetPosition({10.f, 0.f, 0.f});  // as when an arrow is stuck into a body part
    s.Steps(1);
    EXPECT_NEAR(n->position().x, 10.f, 1e-5f);
    // Five steps had carried it to z = 0.5. The move resets that to 0 and keeps the velocity, so
    // one step adds 5 * 0.02 = 0.1.
    EXPECT_NEAR(n->position().z, 5.f * kStep, 1e-4f);
    // A parent that moves takes the body with it too.
    Node* holder = s.MakeNode("holder", {10.f, 0.f, 0.f});
    n->SetParent(holder);
    // The body is at rest from here, so the height it gains comes from the parent alone.
    rb->SetVelocity(Vec3(0.f));
    holder->Translate({0.f, 3.f, 0.f});
    s.Steps(1);
    EXPECT_NEAR(n->position().y, 3.f, 1e-5f);
}

TEST(Rigidbody, CollidersOnChildNodesMakeOneCompoundBody) {
    PhysicsScene s;
    s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Node* root = s.MakeNode("figure", {0.f, 3.f, 0.f});
    root->AddComponent<Rigidbody>();
    auto* log = root->AddComponent<ContactLog>();
    Node* left = s.MakeNode("leftFoot", {-1.f, 3.f, 0.f}, root);
    auto* leftBox = left->AddComponent<BoxCollider>(Vec3(0.5f));
    Node* right = s.MakeNode("rightFoot", {1.f, 3.f, 0.f}, root);
    right->AddComponent<BoxCollider>(Vec3(0.5f));

    // Two seconds are plenty for a drop of 2.75, with time left to settle. Boxes of edge 0.5 then
    // rest at 0.25.
    s.Steps(100);
    // Both feet stand on the ground, one body, one contact reported on the root.
    EXPECT_NEAR(left->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(right->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(root->position().x, 0.f, 0.01f);
    // Both feet touch the same ground, yet the pair of bodies counts as one collision.
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].other->name, "ground");

    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({-1.f, 5.f, 0.f}, -Up(), INFINITY, kAllLayers, hit));
    // A hit names the node that owns the body, while the collider tells which child part was
    // struck.
    EXPECT_EQ(hit.node, root);
    EXPECT_EQ(hit.collider, leftBox);
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
}

TEST(Rigidbody, ChildColliderMovedInsideItsBodyIsFollowed) {
    PhysicsScene s;
    Node* root = s.MakeNode("warrior", {0.f, 0.f, 0.f});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Node* arm = s.MakeNode("arm", {0.f, 0.f, 0.f}, root);  // at the body's origin: a plain shape
    auto* box = arm->AddComponent<BoxCollider>(Vec3(0.2f));
    Node* zone = s.Wall("zone", {0.f, 0.f, 3.f}, {1.f, 1.f, 1.f});
    // The later ray looks for the arm inside this zone; as a trigger the zone does not block it.
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();
    s.Steps(2);

    // The arm swings forward inside the still body: it must meet the zone and be hit there.
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.3 bring the arm to z = 3, the zone's centre. It enters on the way and
        // stays inside, and the entry must be reported only once.
        arm->localPosition.z += 0.3f;
        s.Steps(1);
    }
    EXPECT_EQ(zoneLog->TriggersWith(root), 1);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0.f, 3.f, 3.f}, -Up(), 10.f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.node, root);
    // Half the arm's edge of 0.2, so the ray met the small box and not the zone's top at 0.5.
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
    // The root turns: the arm goes round with it.
    root->SetEulerAngles({0.f, 90.f, 0.f});
    // Turning 90 degrees about y takes +z to +x. No step runs in between, so the query itself must
    // pick up the moved nodes.
    ASSERT_TRUE(s.physics.Raycast({3.f, 3.f, 0.f}, -Up(), 10.f, kAllLayers, hit));
    EXPECT_EQ(hit.collider, box);
}

TEST(Rigidbody, DisabledColliderOrInactiveNodeLeavesTheSimulation) {
    enum class Off { ColliderDisabled, NodeInactive, NodeDestroyed };
    for (Off off : {Off::ColliderDisabled, Off::NodeInactive, Off::NodeDestroyed}) {
        SCOPED_TRACE(static_cast<int>(off));
        PhysicsScene s;
        Node* ground = s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
        Node* ball = s.Ball("ball", {0.f, 0.25f, 0.f});
        s.Steps(20);
        ASSERT_NEAR(ball->position().y, 0.25f, 0.02f);
        RaycastHit hit;
        // At x = 5 the ray is well clear of the ball and can only meet the ground.
        ASSERT_TRUE(s.physics.Raycast({5.f, 3.f, 0.f}, -Up(), 10.f, kAllLayers, hit));

        if (off == Off::ColliderDisabled) ground->GetComponent<BoxCollider>()->SetEnabled(false);
        if (off == Off::NodeInactive) ground->SetActive(false);
        if (off == Off::NodeDestroyed) s.world.Destroy(ground);
        // Asked without a step in between: each way of switching off must count at once for
        // queries.
        EXPECT_FALSE(s.physics.Raycast({5.f, 3.f, 0.f}, -Up(), 10.f, kAllLayers, hit));
        s.Steps(20);
        EXPECT_LT(ball->position().y, -0.5f);  // fell through where the ground was

        // The ground is gone for good here and its pointer must not be used again.
        if (off == Off::NodeDestroyed) continue;
        // Back on: the ball is caught again and hears a new contact.
        ball->SetPosition({0.f, 0.3f, 0.f});
        // Without this the ball would carry the speed of its fall into the second landing.
        ball->GetComponent<Rigidbody>()->SetVelocity(Vec3(0.f));
        if (off == Off::ColliderDisabled) ground->GetComponent<BoxCollider>()->SetEnabled(true);
        if (off == Off::NodeInactive) ground->SetActive(true);
        s.Steps(20);
        EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
        // One contact from the first landing and one from this: leaving the simulation ended the
        // first, so the return counts as new.
        EXPECT_EQ(ball->GetComponent<ContactLog>()->CollisionsWith(ground), 2);
    }
}

TEST(Rigidbody, ShapeFieldsChangedAtRunTimeRebuildTheShape) {
    PhysicsScene s;
    Node* n = s.MakeNode("grower", {0.f, 0.f, 0.f});
    auto* box = n->AddComponent<BoxCollider>(Vec3(1.f));
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, -5.f}, Forward(), 10.f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    box->size = Vec3(3.f);
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, -5.f}, Forward(), 10.f, kAllLayers, hit));
    // No step runs between these edits and the rays. The distance is 5 minus half the edge: 4.5
    // for edge 1, 3.5 for edge 3, and 2 once the node's scale of 2 makes the edge 6.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    n->localScale = Vec3(2.f);
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, -5.f}, Forward(), 10.f, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 2.f, 1e-4f);
    box->isTrigger = true;
    // These rays pass through triggers.
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.f, -5.f}, Forward(), 10.f, kAllLayers, hit));
}

TEST(Rigidbody, LayerMatrixKeepsLayersApart) {
    PhysicsScene s;
    Node* ground = s.Wall("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    ground->layer = 3;
    Node* ghost = s.Ball("ghost", {-2.f, 1.f, 0.f});
    ghost->layer = 5;
    Node* ball = s.Ball("ball", {2.f, 1.f, 0.f});
    s.physics.SetLayerCollision(3, 5, false);
    // Read with the layers swapped: a pair is stored for both orders, and other pairs with layer 3
    // stay on.
    EXPECT_FALSE(s.physics.GetLayerCollision(5, 3));
    EXPECT_TRUE(s.physics.GetLayerCollision(3, 0));
    s.Steps(50);
    // One second of free fall is about 5 units, so a ghost that met no ground is far below it.
    EXPECT_LT(ghost->position().y, -1.f);
    EXPECT_NEAR(ball->position().y, 0.25f, 0.02f);
    EXPECT_TRUE(ghost->GetComponent<ContactLog>()->collisions.empty());

    // A layer changed at run time takes effect at the next step.
    ball->layer = 5;
    // Lifted clear of the ground again, so the changed layer decides about a fresh landing.
    ball->SetPosition({2.f, 1.f, 0.f});
    s.Steps(50);
    EXPECT_LT(ball->position().y, -1.f);
}

TEST(PhysicsWorld, AdoptsComponentsMadeBeforeItJoinedTheWorld) {
    World world;
    Node* n = world.CreateNode("early");
    n->SetPosition({0.f, 5.f, 0.f});
    n->AddComponent<Rigidbody>();
    n->AddComponent<SphereCollider>(0.5f);
    // The service arrives last and has to find the body and collider that are already there;
    // otherwise the node would stay at height 5.
    world.AddService<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) world.Frame(kStep);
    EXPECT_LT(n->position().y, 4.9f);
}

TEST(PhysicsWorld, MayBeRemovedBeforeTheWorldEnds) {
    World world;
    PhysicsWorld& physics = world.AddService<PhysicsWorld>();
    Node* n = world.CreateNode("body");
    n->AddComponent<Rigidbody>();
    n->AddComponent<SphereCollider>(0.5f);
    world.Frame(kStep);
    // The reference physics dangles after this line. The node still carries its components, which
    // now outlive the service they belonged to.
    world.RemoveService(physics);
    world.Destroy(n);
    world.Frame(kStep);  // the farewells must not reach the dead service
    EXPECT_EQ(world.Find("body"), nullptr);
}
