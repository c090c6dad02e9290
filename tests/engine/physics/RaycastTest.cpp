// Ray casts: the nearest solid collider on the masked layers, with exact
// points and normals that give the reflected direction of a bouncing line.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/log/Log.h"
#include "engine/physics/RayShapes.h"
#include "tests/support/VecAsserts.h"

using namespace physics_test;

namespace {

// A layer number is a bit index in the mask, so layer 10 is selected by bit 10.
constexpr uint32_t kEnemyMask = 1u << 10;

// Flips the part of d that lies along n, which must have unit length. With d (0.6, 0, 0.8) and n
// (0, 0, -1) the dot product is -0.8, and the result is (0.6, 0, -0.8).
Vec3 Reflect(const Vec3& d, const Vec3& n) { return d - 2.f * glm::dot(d, n) * n; }

using testsupport::ExpectNear;

}  // namespace

// Three boxes stand in line, and each cast differs in one condition, so the box it reports shows
// which rule was applied.
TEST(Raycast, HonoursTheLayerMaskAndSkipsTriggers) {
    PhysicsScene s;
    Node* near = s.Wall("near", {0.f, 0.f, 2.f}, {2.f, 2.f, 0.2f});  // layer 0, nearer
    Node* zone = s.Wall("zone", {0.f, 0.f, 3.f}, {2.f, 2.f, 0.2f});
    zone->layer = 10;
    // On the masked layer and nearer than the enemy, so only its being a trigger can keep it out
    // of the result.
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Node* enemy = s.Wall("enemy", {0.f, 0.f, 5.f}, {1.f, 2.f, 1.f});
    enemy->layer = 10;

    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kEnemyMask, hit));
    EXPECT_EQ(hit.node, enemy);
    EXPECT_EQ(hit.collider, enemy->GetComponent<BoxCollider>());
    // A wall has no Rigidbody, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The distance runs to the front face: centre 5 less half the depth of 1.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ExpectNear(hit.point, {0.f, 0.f, 4.5f});
    ExpectNear(hit.normal, {0.f, 0.f, -1.f});

    // With every layer allowed, the box in front wins at 1.9.
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.node, near);
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), 4.f, kEnemyMask, hit));  // too short
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.f, 0.f}, -Forward(), INFINITY, kAllLayers, hit));

    // The list comes nearest first and takes in layers 0 and 10 by default, but still leaves out
    // the trigger between the two.
    auto all = s.physics.RaycastAll({0.f, 0.f, 0.f}, Forward(), INFINITY);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node, near);
    EXPECT_EQ(all[1].node, enemy);
}

// A query that aims at triggers: a squad member's trigger shape on a child of its kinematic body is hit and
// named by the body's node, on its layer only; the default still passes through it.
TEST(Raycast, TriggersAreHitWhenTheQueryAsks) {
    PhysicsScene s;
    Node* member = s.MakeNode("member", {0.f, 0.f, 6.f});
    auto* rb = member->AddComponent<Rigidbody>();
    // Kinematic, so the step below does not let it fall out of the ray's path.
    rb->isKinematic = true;
    Node* body = s.MakeNode("body", {0.f, 0.f, 6.f}, member);
    body->layer = 10;
    // The collider sits on the child, and the child's layer is the one the mask is tested against,
    // while the hit names the parent that owns the Rigidbody.
    body->AddComponent<CapsuleCollider>(0.5f, 2.f)->isTrigger = true;
    Node* wall = s.Wall("wall", {0.f, 0.f, 9.f}, {4.f, 4.f, 0.2f});
    wall->layer = 10;
    Node* near = s.MakeNode("other layer", {0.f, 0.f, 3.f});
    // Its front is at 2.5, before the member's 5.5, but on layer 0. It may appear only when the
    // mask allows all layers.
    near->AddComponent<BoxCollider>(Vec3(1.f))->isTrigger = true;
    s.Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kEnemyMask, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.node, member);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    ExpectNear(hit.normal, {0.f, 0.f, -1.f});
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kEnemyMask, hit));
    EXPECT_EQ(hit.node, wall) << "by default the ray passes through the trigger";
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.node, near);
    // The mask drops the layer 0 box, leaving the member at 5.5 and then the wall at 8.9.
    auto all = s.physics.RaycastAll({0.f, 0.f, 0.f}, Forward(), INFINITY, kEnemyMask, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node, member);
    EXPECT_EQ(all[1].node, wall);
}

// Each case casts from the origin at one large wall, checks the normal, then reflects the ray and
// casts again from the hit point.
TEST(Raycast, NormalGivesTheReflectedDirection) {
    struct Case {
        const char* name;
        Vec3 wallEuler;  // degrees
        Vec3 direction;
        Vec3 normal;  // expected
    };
    // The size of both components of a unit vector at 45 degrees. Turning the wall by 45 about y
    // takes its front normal from (0, 0, -1) to (-h, 0, -h).
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"square on", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}},
        {"slanting in", {0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, {0.f, 0.f, -1.f}},
        {"wall turned 45", {0.f, 45.f, 0.f}, {0.f, 0.f, 1.f}, {-h, 0.f, -h}},
        {"from below", {0.f, 0.f, 0.f}, {0.f, 1.f, 2.f}, {0.f, 0.f, -1.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Wide enough for the slanting rays: the one along (1, 0, 1) meets the front face, z 5.5,
        // at x 5.5.
        Node* wall = s.Wall("wall", {0.f, 0.f, 6.f}, {40.f, 40.f, 1.f});
        wall->SetEulerAngles(c.wallEuler);
        RaycastHit hit;
        Vec3 d = glm::normalize(c.direction);
        // The direction is deliberately not of unit length. The check on the point below holds
        // only if the distance is measured along the normalised direction.
        ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, c.direction * 3.f, INFINITY, kAllLayers, hit));
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(glm::length(hit.point - d * hit.distance), 0.f, 1e-4f);
        Vec3 r = Reflect(d, hit.normal);
        // The reflection leaves the wall at the angle it came in, and a ray along
        // it from the hit point does not find the same wall again.
        EXPECT_NEAR(glm::dot(r, hit.normal), -glm::dot(d, hit.normal), 1e-5f);
        EXPECT_FALSE(s.physics.Raycast(hit.point, r, INFINITY, kAllLayers, hit));
    }
}

// Follows the line the way a caller would, feeding each hit's point and reflected direction into
// the next cast.
TEST(Raycast, BouncingLineWalksFromEnemyToEnemy) {
    // Two enemies facing each other across the line: each reflection finds the other.
    PhysicsScene s;
    Node* a = s.Wall("a", {2.f, 0.f, 5.f}, {1.f, 1.f, 1.f});  // its left face, x 1.5, faces the line
    Node* b = s.MakeNode("b", {-2.f, 0.f, 16.8f});            // where the reflection off a leads
    b->AddComponent<CapsuleCollider>(0.5f, 2.f);
    for (Node* n : {a, b}) n->layer = 10;
    // Reaches x 1.5 at z 5, the middle of a's left face. Reflected, it goes back along (-1.5, 0,
    // 5) and crosses x -2 at about z 16.7, inside b's radius of 0.5 around z 16.8.
    Vec3 origin(0.f), dir = glm::normalize(Vec3(1.5f, 0.f, 5.f));
    std::vector<Node*> path;
    RaycastHit hit;
    // The cap ends the loop even if the line keeps finding enemies.
    for (int bounce = 0; bounce < 10 && s.physics.Raycast(origin, dir, INFINITY, kEnemyMask, hit); ++bounce) {
        path.push_back(hit.node);
        dir = Reflect(dir, hit.normal);
        // The next ray starts exactly on the surface just hit, without an offset. This relies on a
        // ray that leaves a surface not hitting it again.
        origin = hit.point;
    }
    // Only the first two hits are fixed by the layout; further bounces are allowed. The assertion
    // also guards the indexing below.
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], a);
    EXPECT_EQ(path[1], b);
}

// No step is run in this test, so every cast has to work from the nodes' and colliders' current
// state.
TEST(Raycast, DisabledColliderIsNotHitAndMovedNodesAreHitWhereTheyStand) {
    PhysicsScene s;
    Node* box = s.Wall("box", {0.f, 0.f, 5.f}, {1.f, 1.f, 1.f});
    Node* ball = s.MakeNode("ball", {0.f, 0.f, 8.f});
    ball->AddComponent<SphereCollider>(0.5f);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.node, box);

    // The box hid the ball; without it the ray goes on to the ball's near side, 8 - 0.5.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.node, ball);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    // Moved by code, no step in between: the ray sees the new places.
    ball->SetPosition({0.f, 0.f, 3.f});
    // The box is still disabled here, so the ball answers from its new place, 3 - 0.5.
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    // Enabled and moved at once: its front at 0.5 now lies before the ball's at 2.5.
    box->SetPosition({0.f, 0.f, 1.f});
    ASSERT_TRUE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    EXPECT_EQ(hit.node, box);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
}

TEST(Raycast, BadRaysAreLoggedAndMiss) {
    PhysicsScene s;
    // Stands in the path of a forward ray, so the misses below come from the bad arguments and not
    // from an empty scene.
    s.Wall("box", {0.f, 0.f, 5.f}, {1.f, 1.f, 1.f});
    RaycastHit hit;
    // The two messages are expected, so they are not echoed. Echo is switched back on before the
    // count is checked.
    Log::SetEcho(false);
    // The log may already hold messages from earlier, so the test compares the difference.
    long long before = Log::count();
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.f, 0.f}, Vec3(0.f), 10.f, kAllLayers, hit));
    EXPECT_FALSE(s.physics.Raycast({NAN, 0.f, 0.f}, Forward(), 10.f, kAllLayers, hit));
    Log::SetEcho(true);
    EXPECT_EQ(Log::count(), before + 2);
    // Comes after the count check: a negative length has to miss, but whether it is logged is left
    // open.
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.f, 0.f}, Forward(), -1.f, kAllLayers, hit));
}

// The primitives' exact entries, in their own frames, and through scaled,
// turned and offset colliders.
TEST(RayShapes, EnterPrimitivesFromOutsideOnly) {
    // Directions are unit vectors, so distances are in the shape's own units. For a miss, distance
    // and normal are placeholders that are not compared.
    struct Case {
        const char* name;
        ShapeDesc shape;
        Vec3 origin, direction;
        bool hits;
        float distance;
        Vec3 normal;
    };
    // The extents are halves: the face towards -x is at -1, so a ray from x -5 enters after 4.
    ShapeDesc box{ShapeDesc::Kind::Box, {1.f, 0.5f, 2.f}};
    ShapeDesc sphere{ShapeDesc::Kind::Sphere, {}, 1.5f};
    // Radius 0.5, half the straight part 1, then the axis index, 1 for y. The cap ends at y 1.5,
    // so a ray down from y 5 enters after 3.5, and one passing at y 1.6 misses.
    ShapeDesc capsuleY{ShapeDesc::Kind::Capsule, {}, 0.5f, 1.f, 1};
    ShapeDesc capsuleX{ShapeDesc::Kind::Capsule, {}, 0.5f, 1.f, 0};
    const Case cases[] = {
        {"box face", box, {-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, true, 4.f, {-1.f, 0.f, 0.f}},
        {"box top", box, {0.3f, 4.f, 1.f}, {0.f, -1.f, 0.f}, true, 3.5f, {0.f, 1.f, 0.f}},
        {"box edge miss", box, {-5.f, 0.6f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
        {"box from inside", box, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
        {"box from its surface outward", box, {1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
        {"box behind", box, {5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
        {"sphere", sphere, {0.f, 0.f, -4.f}, {0.f, 0.f, 1.f}, true, 2.5f, {0.f, 0.f, -1.f}},
        {"sphere graze miss", sphere, {1.6f, 0.f, -4.f}, {0.f, 0.f, 1.f}, false, 0.f, {}},
        {"sphere from inside", sphere, {0.5f, 0.f, 0.f}, {0.f, 0.f, 1.f}, false, 0.f, {}},
        {"capsule side", capsuleY, {-3.f, 0.9f, 0.f}, {1.f, 0.f, 0.f}, true, 2.5f, {-1.f, 0.f, 0.f}},
        {"capsule cap", capsuleY, {0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, true, 3.5f, {0.f, 1.f, 0.f}},
        {"capsule along x, cap", capsuleX, {-4.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, true, 2.5f, {-1.f, 0.f, 0.f}},
        {"capsule past the cap", capsuleY, {-3.f, 1.6f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
        {"capsule from inside", capsuleY, {0.f, 1.2f, 0.f}, {1.f, 0.f, 0.f}, false, 0.f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = RayEnterShape(c.origin, c.direction, c.shape);
        // Must be an ASSERT: the lines below dereference the result, which is empty if an expected
        // hit was missed.
        ASSERT_EQ(e.has_value(), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(e->distance, c.distance, 1e-5f);
        ExpectNear(e->normal, c.normal, 1e-5f);
    }
}

TEST(Raycast, CollidersTakeTheirCentreScaleAndTurn) {
    PhysicsScene s;
    Node* n = s.MakeNode("post", {0.f, 0.f, 10.f});
    // Scaling x and z by 2 doubles the radius to 0.5. The height along y stays 2 and includes the
    // caps, which leaves 1 for the straight part.
    n->localScale = Vec3(2.f, 1.f, 2.f);
    n->SetEulerAngles({0.f, 0.f, 90.f});  // its local y now lies along world -x or +x
    n->AddComponent<CapsuleCollider>(0.25f, 2.f, CapsuleCollider::Axis::Y, Vec3(0.f, 0.f, -1.f));
    RaycastHit hit;
    // Centre (0, 0, -1) scaled to (0, 0, -2): the capsule lies across x at z 8, radius 0.5,
    // its straight part from x -0.5 to 0.5.
    ASSERT_TRUE(s.physics.Raycast({0.3f, 0.f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
    // The ray at x 0.3 meets the straight part, so the normal points straight back: 8 - 0.5 is
    // 7.5.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    ExpectNear(hit.normal, {0.f, 0.f, -1.f});
    // Passes above the radius of 0.5. An unturned capsule would reach up to y 1 and be hit, so
    // this shows that the turn was applied.
    EXPECT_FALSE(s.physics.Raycast({0.f, 0.7f, 0.f}, Forward(), INFINITY, kAllLayers, hit));
}
