// The squad members of a booted play scene: their triggers and motions, the shield's contact, and the run
// away, stepped at frames of 0.02 s (one physics step a frame).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/core/G.h"
#include "game/throw/EnemyDatas.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// A booted play scene with physics, two frames in: the squad stands and its members have started.
struct Squad : ::testing::Test {
    // Physics joins the world before the boot, so it is in place when the scene is built. A failed
    // ASSERT here makes googletest skip the test's body, which is why the tests use the anchor and
    // its three children unchecked.
    void SetUp() override {
        g.world->AddService<engine::PhysicsWorld>();
        g.Boot();
        g.Frames(2);
        anchor = g.world->Find("Enemys_Location");
        ASSERT_NE(anchor, nullptr);
        ASSERT_EQ(anchor->childCount(), 3);
    }

    // i counts the anchor's children from 0, while record ids start at 1: Member(1) is the one
    // traced with id 2. Below a member, child 0 is the body that runs and child 2 the hit effect.
    EnemyDatas* Member(int i) const { return anchor->GetChild(i)->GetComponent<EnemyDatas>(); }
    engine::Node* Body(int i) const { return anchor->GetChild(i)->GetChild(0); }
    // Covers the whole trace since the boot, so the list opens with one "placed" per member.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (auto& e : g.world->trace().Of("enemy")) out.push_back(e.fields["action"]);
        return out;
    }

    GameWorld g;
    engine::Node* anchor = nullptr;
};

// A kinematic ball tagged `tag`, parked far from everything.
engine::Node* Ball(engine::World& w, const char* tag) {
    engine::Node* ball = w.CreateNode(std::string(tag) + "Ball");
    ball->tag = tag;
    // The position is set before the collider exists, so the ball has no shape near the squad.
    // Being kinematic, it stays where a test puts it until the next SetPosition.
    ball->SetPosition({0.f, -100.f, 0.f});
    ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
    ball->AddComponent<engine::SphereCollider>(0.3f);
    return ball;
}

}  // namespace

TEST_F(Squad, TheFirstFrameFindsTheBodyAndItsAnimator) {
    EnemyDatas* m = Member(0);
    EXPECT_EQ(m->enemyTran.get(), Body(0));
    EXPECT_EQ(m->anim.get(), Body(0)->GetComponent<engine::Animator>());
    EXPECT_TRUE(m->lastTrigger.empty());
    EXPECT_EQ(m->GetEnemyId(), 1);
    EXPECT_EQ(m->GetEnemyType(), 1);
}

TEST_F(Squad, SetTriggerResetsTheLastOneAndTheAttackIsNotRecorded) {
    EnemyDatas* m = Member(0);
    engine::Animator* a = m->anim.get();
    // No frame runs in this test, so the animator cannot consume a trigger: a flag that is down
    // was reset by a later call.
    m->PlayChaoFengAnim();
    EXPECT_TRUE(a->IsTriggerSet("chaoFeng"));
    m->PlayAttackAnim();
    EXPECT_EQ(m->lastTrigger, "chaoFeng") << "the attack is set directly";
    m->PlayRunAnim();
    EXPECT_FALSE(a->IsTriggerSet("chaoFeng")) << "reset by the next SetTrigger";
    EXPECT_TRUE(a->IsTriggerSet("attack")) << "never recorded, so never reset";
    EXPECT_TRUE(a->IsTriggerSet("diRenRun"));
    EXPECT_EQ(m->lastTrigger, "diRenRun");

    // The reset must precede the set: on the second call both act on idle, and the other order
    // would leave it down.
    m->PlayIdleAnim();
    m->PlayIdleAnim();  // the same trigger twice: reset and set again
    EXPECT_TRUE(a->IsTriggerSet("idle"));
    EXPECT_FALSE(a->IsTriggerSet("diRenRun"));
    EXPECT_EQ(m->lastTrigger, "idle");
}

TEST_F(Squad, EveryTriggerPlaysAVisibleMotion) {
    struct Case {
        const char* trigger;
        const char* part;  // below the body
        float seconds;     // into the motion
    };
    const Case cases[] = {
        {"attack", "Rig/Upper/ArmR", 0.3f},
        {"chaoFeng", "Rig", 0.3f},
        {"diRenRun", "Rig/LegL", 0.15f},
        {"die", "Rig", 0.6f},
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Member(i)->anim->currentStateName(0), "idle");
    int member = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each on a member of its own (a fallen one stays down); the last reuses the first.
        EnemyDatas* m = Member(member++ % 3);
        engine::Node* part = m->enemyTran->Find(c.part);
        ASSERT_NE(part, nullptr);
        const engine::Mat4 rest = part->localToWorld();
        m->SetTrigger(c.trigger);
        g.Run(c.seconds);
        EXPECT_EQ(m->anim->currentStateName(0), c.trigger);
        const engine::Mat4 now = part->localToWorld();
        float moved = 0.f;
        // Adding up all four columns catches a turn as well as a shift. An unscaled part turning
        // in place about one of its axes moves two columns by 2 sin(half the angle) each, so 0.1
        // is passed at about 3 degrees.
        for (int col = 0; col < 4; ++col) moved += glm::length(now[col] - rest[col]);
        EXPECT_GT(moved, 0.1f) << "the part has moved";
    }
    // The attack and the taunt end back in idle; a fallen member stays down, whatever comes next.
    g.Run(1.0);
    EXPECT_EQ(Member(1)->anim->currentStateName(0), "idle");
    Member(0)->SetTrigger("idle");
    Member(0)->PlayAttackAnim();
    g.Run(0.5);
    EXPECT_EQ(Member(0)->anim->currentStateName(0), "die");
}

TEST_F(Squad, TheShieldsContactShowsTheHitAndFellsTheMemberEveryTime) {
    engine::Node* shield = Ball(*g.world, G::TAG_SHIELD);
    engine::Node* other = Ball(*g.world, "Untagged");
    EnemyDatas* m = Member(1);
    engine::Node* hitFx = m->node().GetChild(2);
    const engine::Vec3 chest = Body(1)->position() + engine::Vec3(0.f, 0.9f, 0.f);

    // The same place and size as the shield's pass below, with another tag, so the tag alone makes
    // the difference.
    other->SetPosition(chest);
    g.Frames(2);
    EXPECT_FALSE(hitFx->activeSelf()) << "only the shield counts";
    EXPECT_FALSE(m->anim->IsTriggerSet("die"));
    other->SetPosition({0.f, -100.f, 0.f});

    shield->SetPosition(chest);
    g.Frames(2);
    EXPECT_TRUE(hitFx->activeSelf());
    // The record is read instead of the trigger, since the animator may have used the trigger up
    // during the two frames.
    EXPECT_EQ(m->lastTrigger, "die");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"placed", "placed", "placed", "hit", "dies"}));
    // Index 3 is the first event after the three placings, and the hit is logged ahead of the
    // death.
    EXPECT_EQ(g.world->trace().Of("enemy")[3].fields["id"], 2);

    // A second pass of the shield hits again.
    shield->SetPosition({0.f, -100.f, 0.f});
    // The contact has to end before the return can count as a new one. The exact 2 below also
    // shows that a shield resting on the chest for two frames hits once.
    g.Frames(2);
    shield->SetPosition(chest);
    g.Frames(2);
    const std::vector<std::string> actions = Actions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "hit"), 2);
}

TEST_F(Squad, ARunnerIsHitWhereItRunsNotWhereItStood) {
    engine::Node* shield = Ball(*g.world, G::TAG_SHIELD);
    EnemyDatas* m = Member(0);
    const engine::Vec3 stood = Body(0)->position() + engine::Vec3(0.f, 0.9f, 0.f);
    m->LeftRun();
    // 75 frames: the run-up ends on the 23rd, which leaves 53 steps of 0.05, or 2.65 units.
    g.Run(1.5);
    ASSERT_GT(Body(0)->position().x - stood.x, 2.f);
    shield->SetPosition(stood);
    g.Frames(2);
    EXPECT_FALSE(m->node().GetChild(2)->activeSelf()) << "nobody is left where it stood";
    shield->SetPosition(Body(0)->position() + engine::Vec3(0.f, 0.9f, 0.f));
    // Even if it runs on, the body gains only 0.1 in these two frames, less than the ball's radius
    // of 0.3.
    g.Frames(2);
    EXPECT_TRUE(m->node().GetChild(2)->activeSelf()) << "the shield still fells a runner it reaches";
    EXPECT_EQ(m->lastTrigger, "die");
}

TEST_F(Squad, RunnersFaceAndMoveAlongXAfterTheirRunUp) {
    struct Case {
        bool left;
        // Change of local x per physics step: 0.05 in 0.02 s is 2.5 units a second, and a left run
        // goes towards +x.
        float step;
    };
    for (const Case& c : {Case{true, 0.05f}, Case{false, -0.05f}}) {
        SCOPED_TRACE(c.left ? "LeftRun" : "RightRun");
        // Each side has a member of its own, so the second run also starts from local x 0.
        EnemyDatas* m = Member(c.left ? 0 : 2);
        engine::Node* body = Body(c.left ? 0 : 2);
        const engine::Vec3 root = m->node().position();
        if (c.left)
            m->LeftRun();
        else
            m->RightRun();
        EXPECT_NEAR(body->forward().x, c.left ? 1.f : -1.f, 1e-5f);
        EXPECT_EQ(m->lastTrigger, "diRenRun");
        g.Frames(22);  // 0.44 s of real time: still standing
        EXPECT_FLOAT_EQ(body->localPosition.x, 0.f);
        g.Frames(1);
        EXPECT_NEAR(body->localPosition.x, c.step, 1e-6f) << "the first step comes with the run-up's end";
        g.Frames(148);
        EXPECT_NEAR(body->localPosition.x, 149 * c.step, 1e-4f);
        // One step is left of the 150, so ten frames add a single 0.05 and the runner then stands.
        g.Frames(10);
        EXPECT_NEAR(body->localPosition.x, 150 * c.step, 1e-4f) << "150 steps of 0.02 s: 3 s, 7.5 units";
        EXPECT_EQ(body->localPosition.y, 0.f);
        EXPECT_EQ(body->localPosition.z, 0.f);
        EXPECT_EQ(m->node().position(), root) << "the member's root stays";
    }
}

TEST_F(Squad, TheRunUpCountsRealTimeButTheStepsFollowThePhysics) {
    EnemyDatas* m = Member(1);
    engine::Node* body = Body(1);
    g.world->time().timeScale = 0.f;
    // MoveEnemy is started directly, with time already stopped, so a run-up counted in game time
    // would not end.
    m->StartRoutine(m->MoveEnemy(false));
    g.Frames(23);  // 0.46 s of real time, none of game time
    EXPECT_NEAR(body->localPosition.x, -0.05f, 1e-6f) << "the run-up is over; the first step is taken";
    g.Frames(50);
    EXPECT_NEAR(body->localPosition.x, -0.05f, 1e-6f) << "no physics steps while time stands still";
    g.world->time().timeScale = 1.f;
    g.Frames(200);
    EXPECT_NEAR(body->localPosition.x, -7.5f, 1e-4f);
    auto runs = g.world->trace().Of("enemy");
    std::erase_if(runs, [](const engine::TraceEvent& e) { return e.fields["action"] != "runs"; });
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].fields["side"], "right");
    EXPECT_EQ(runs[0].fields["id"], 2);
}

TEST_F(Squad, ARunStartedElsewhereEndsQuietlyWhenItsMemberGoes) {
    EnemyDatas* m = Member(1);
    engine::Node* body = Body(1);
    g.gm()->StartRoutine(m->MoveEnemy(true));  // as the throw line may: the run belongs to its caller
    // 30 frames: the 23rd brings the first step and the 30th the eighth, so the member goes in
    // mid-run with 142 steps left.
    g.Run(0.6);
    EXPECT_GT(body->localPosition.x, 0.f);
    g.world->Destroy(&m->node());
    g.Run(1.0);  // the caller's routine resumes, finds the body gone and ends
    EXPECT_EQ(anchor->childCount(), 2);
}
