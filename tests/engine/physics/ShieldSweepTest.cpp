// Fast thin arrows against a shield swinging at full speed about a pivot.
//
// The shield (1.2 x 1.2 x 0.1, tag "Shield") stands 1 unit in front of a pivot
// that code turns about y at 720 degrees per second, one turn per fixed step.
// Arrows (0.05 x 0.05 x 0.8, 0.1 kg, no gravity) fly straight at the pivot.
// For every case the test works out, from the motions alone, whether the
// arrow's tip meets the shield's face while the shield is there (it must be
// blocked: a collision with "Shield" and the arrow stays on the near side),
// or whether the arrow never comes near the shield (it must fly on), and
// leaves alone the grazing cases in between.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "PhysicsTestKit.h"

using namespace physics_test;

namespace {

constexpr float kPivotToShield = 1.f;
constexpr Vec3 kShieldHalf{0.6f, 0.6f, 0.05f};
constexpr float kArrowHalfLength = 0.4f;
constexpr float kArrowHalfThickness = 0.025f;
constexpr float kStartDistance = 4.f;  // of the arrow's centre from the pivot
constexpr float kLaunchTime = 0.1f;
constexpr float kMargin = 0.1f;  // cases closer than this to an edge are not judged

float Rad(float degrees) { return degrees * kDeg2Rad; }

// Turns its node about y by a fixed angle at every fixed step, as an animated swing does.
struct Spinner : Component {
    float startDegrees = 0.f;
    float degreesPerStep = 0.f;
    int turns = 0;
    float Angle(float steps) const { return startDegrees + degreesPerStep * steps; }
    void FixedUpdate() override { node().localRotation = AngleAxis(Angle(static_cast<float>(++turns)), Up()); }
};

// Launches one arrow from a frame's Update, aimed so that the shield's face is
// about `lateral` units to the side of the arrow's path when the tip arrives.
struct Launcher : Component {
    Spinner* spinner = nullptr;
    float speed = 0.f;
    float lateral = 0.f;
    Node* arrow = nullptr;
    int launchTurns = -1;
    float thetaDegrees = 0.f;

    void Update() override {
        if (arrow || time().time() < kLaunchTime) return;
        launchTurns = spinner->turns;
        float face = kPivotToShield + kShieldHalf.z;
        float stepsToFace = (kStartDistance - kArrowHalfLength - face) / (speed * kStep);
        thetaDegrees = spinner->Angle(launchTurns + stepsToFace) + std::atan(lateral / face) * kRad2Deg;
        Vec3 out(std::sin(Rad(thetaDegrees)), 0.f, std::cos(Rad(thetaDegrees)));
        arrow = world().CreateNode("arrow");
        arrow->SetPosition(out * kStartDistance);
        arrow->LookAt(Vec3(0.f));
        arrow->AddComponent<BoxCollider>(
            Vec3(2.f * kArrowHalfThickness, 2.f * kArrowHalfThickness, 2.f * kArrowHalfLength));
        auto* rb = arrow->AddComponent<Rigidbody>(0.1f);
        rb->useGravity = false;
        rb->SetVelocity(-out * speed);
        arrow->AddComponent<ContactLog>();
    }
};

float BoxDistance(const Vec3& p, const Vec3& half) {
    Vec3 q = glm::max(glm::abs(p) - half, Vec3(0.f));
    return glm::length(q);
}

enum class Verdict { Blocked, Misses, Grazes };

// The arrow's unhindered path against the shield's motion, sampled finely.
// Time is counted in fixed steps after the launch: in step k (from k-1 to k)
// the arrow moves speed * dt and the shield turns from Angle(L+k-1) to Angle(L+k).
Verdict Judge(const Spinner& spin, int launchTurns, float thetaDegrees, float speed, float steps) {
    const Vec3 out(std::sin(Rad(thetaDegrees)), 0.f, std::cos(Rad(thetaDegrees)));
    float closest = INFINITY;
    for (float tau = 0.f; tau <= steps; tau += 0.002f) {
        float phi = Rad(spin.Angle(static_cast<float>(launchTurns) + tau));
        Vec3 normal(std::sin(phi), 0.f, std::cos(phi)), side(std::cos(phi), 0.f, -std::sin(phi));
        Vec3 centre = out * (kStartDistance - speed * kStep * tau);
        float nearest = INFINITY;
        int nearestPoint = 0;
        Vec3 tipLocal(0.f);
        for (int i = 0; i <= 8; ++i) {
            Vec3 p = centre - out * (kArrowHalfLength * (static_cast<float>(i) / 4.f - 1.f));  // i = 8: the tip
            Vec3 rel = p - normal * kPivotToShield;
            Vec3 local(glm::dot(rel, side), p.y, glm::dot(rel, normal));
            float d = BoxDistance(local, kShieldHalf);
            if (d < nearest) nearest = d, nearestPoint = i;
            if (i == 8) tipLocal = local;
        }
        if (nearest <= kArrowHalfThickness) {
            // First touch: the tip on the face, well inside its edges, is a block.
            bool face = nearestPoint == 8 && tipLocal.z > 0.f && std::abs(tipLocal.x) <= kShieldHalf.x - kMargin;
            return face ? Verdict::Blocked : Verdict::Grazes;
        }
        closest = std::min(closest, nearest);
    }
    return closest > kArrowHalfThickness + kMargin ? Verdict::Misses : Verdict::Grazes;
}

struct Case {
    float phase;  // the shield's angle at the start, degrees
    float degreesPerSecond;
    float speed;
    float frameTime;
    float lateral;
    bool bareCollider;  // the shield without a Rigidbody: a static collider that code moves
};

std::string Describe(const Case& c) {
    std::ostringstream s;
    s << "phase " << c.phase << " spin " << c.degreesPerSecond << " speed " << c.speed << " frame 1/"
      << std::lround(1.f / c.frameTime) << " lateral " << c.lateral << (c.bareCollider ? " bare" : " kinematic");
    return s.str();
}

struct Outcome {
    Verdict verdict;
    bool hitShield;
    float nearSide;  // the arrow's centre along its way back out from the pivot, at the end
};

Outcome Run(const Case& c) {
    PhysicsScene s;
    Node* pivot = s.world.CreateNode("pivot");
    auto* spin = pivot->AddComponent<Spinner>();
    spin->startDegrees = c.phase;
    spin->degreesPerStep = c.degreesPerSecond * kStep;
    pivot->localRotation = AngleAxis(c.phase, Up());
    Node* shield = s.world.CreateNode("shield", pivot);
    shield->tag = "Shield";
    shield->localPosition = Vec3(0.f, 0.f, kPivotToShield);
    shield->AddComponent<BoxCollider>(kShieldHalf * 2.f);
    if (!c.bareCollider) shield->AddComponent<Rigidbody>()->isKinematic = true;

    auto* launcher = s.world.CreateNode("launcher")->AddComponent<Launcher>();
    launcher->spinner = spin;
    launcher->speed = c.speed;
    launcher->lateral = c.lateral;

    // Until the unhindered arrow would be a unit past the pivot.
    const float steps = (kStartDistance + 1.f) / (c.speed * kStep);
    while (launcher->launchTurns < 0 || spin->turns < launcher->launchTurns + static_cast<int>(steps) + 1)
        s.world.Frame(c.frameTime);

    Outcome o;
    o.verdict = Judge(*spin, launcher->launchTurns, launcher->thetaDegrees, c.speed, steps);
    o.hitShield = launcher->arrow->GetComponent<ContactLog>()->CollidedWithTag("Shield");
    Vec3 out(std::sin(Rad(launcher->thetaDegrees)), 0.f, std::cos(Rad(launcher->thetaDegrees)));
    o.nearSide = glm::dot(launcher->arrow->position(), out);
    return o;
}

void CheckAll(const std::vector<Case>& cases) {
    int blocked = 0, missed = 0;
    for (const Case& c : cases) {
        Outcome o = Run(c);
        if (o.verdict == Verdict::Blocked) {
            ++blocked;
            EXPECT_TRUE(o.hitShield) << Describe(c);
            EXPECT_GT(o.nearSide, kPivotToShield) << "passed through: " << Describe(c);
        } else if (o.verdict == Verdict::Misses) {
            ++missed;
            EXPECT_FALSE(o.hitShield) << Describe(c);
            EXPECT_LT(o.nearSide, 0.f) << "stopped without a hit: " << Describe(c);
        }
    }
    // The table must really contain both kinds of cases.
    EXPECT_GT(blocked, static_cast<int>(cases.size()) / 4);
    EXPECT_GT(missed, static_cast<int>(cases.size()) / 10);
}

}  // namespace

TEST(ShieldSweep, SwingingKinematicShieldBlocksEveryArrowThatMeetsItsFace) {
    std::vector<Case> cases;
    for (float phase = 0.f; phase < 360.f; phase += 30.f)
        for (float spin : {720.f, -720.f})
            for (float speed : {10.f, 25.f, 40.f})
                for (float frame : {1.f / 30.f, 1.f / 60.f, 1.f / 144.f})
                    for (float lateral : {-1.1f, -0.45f, 0.f, 0.45f, 1.1f})
                        cases.push_back({phase, spin, speed, frame, lateral, false});
    CheckAll(cases);
}

TEST(ShieldSweep, SwingingBareColliderBlocksLikeAKinematicBody) {
    std::vector<Case> cases;
    for (float phase = 0.f; phase < 360.f; phase += 45.f)
        for (float speed : {10.f, 40.f})
            for (float lateral : {-1.1f, -0.3f, 0.3f, 1.1f})
                cases.push_back({phase, 720.f, speed, 1.f / 60.f, lateral, true});
    CheckAll(cases);
}

TEST(ShieldSweep, StillShieldStopsArrowsAtAnyAngleOfIncidence) {
    // Without the sweep, Bullet's own CCD (a small sphere at the centre) would let
    // the front half of a long arrow sink into the face; the tip must stop at it.
    for (float degrees : {0.f, 30.f, 60.f}) {
        SCOPED_TRACE(degrees);
        PhysicsScene s;
        Node* shield = s.Wall("shield", {0.f, 0.f, 0.f}, kShieldHalf * 2.f);
        shield->tag = "Shield";
        Vec3 dir(std::sin(Rad(degrees)), 0.f, std::cos(Rad(degrees)));  // flight direction
        Node* arrow = s.MakeNode("arrow", -dir * 3.f);
        arrow->LookAt(Vec3(0.f));
        arrow->AddComponent<BoxCollider>(Vec3(0.05f, 0.05f, 0.8f));
        auto* rb = arrow->AddComponent<Rigidbody>(0.1f);
        rb->useGravity = false;
        rb->SetVelocity(dir * 40.f);
        auto* log = arrow->AddComponent<ContactLog>();
        s.Steps(10);
        ASSERT_TRUE(log->CollidedWithTag("Shield"));
        const Collision& hit = log->collisions[0];
        EXPECT_NEAR(hit.point.z, -kShieldHalf.z, 0.01f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
        EXPECT_LE(rb->velocity().z, 1e-3f);  // no longer flying into the shield
        Vec3 tip = arrow->position() + arrow->forward() * kArrowHalfLength;
        EXPECT_LT(tip.z, -kShieldHalf.z + 0.02f);
    }
}
