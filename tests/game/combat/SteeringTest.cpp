// Steering the shield: a horizontal drag from where the finger went down puts the warrior's turning state
// "180" at rest position + dx / swipeBase; the shield then stands where it covers the arrows from
// (t - 0.5) x 180 degrees. Touches reach the shield in phase Play only, the throw line in ThrowShield.
#include <gtest/gtest.h>

#include <cmath>

#include "game/content/WarriorRig.h"
#include "game/throw/DrawLine.h"
#include "tests/game/combat/CombatTestKit.h"

using combatkit::CombatWorld;
using combatkit::kCentreX;

namespace {

// The angle (degrees from straight up, + on his right) and distance of the shield from his aim point.
struct Place {
    float angle, radius;
};
Place ShieldPlace(const CombatWorld& c) {
    const engine::Vec3 d = c.body()->shield->position() - c.aim();
    return {std::atan2(d.x, d.y) * engine::kRad2Deg, std::hypot(d.x, d.y)};
}

}  // namespace

TEST(Steering, ADragTurnsTheShieldByItsDistanceOverTheSwipeBase) {
    struct Case {
        float dx;
        float t;
    };
    for (const Case& k :
         {Case{100.f, 0.75f}, Case{200.f, 1.f}, Case{600.f, 1.f}, Case{-300.f, 0.f}, Case{-50.f, 0.375f}}) {
        SCOPED_TRACE("drag " + std::to_string(k.dx));
        CombatWorld c;
        c.BootAndPlay();
        ASSERT_FLOAT_EQ(c.gm()->swipeBase, 400.f);
        c.DragAndHold(k.dx);
        EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, k.t);
        EXPECT_TRUE(c.animator()->IsInState(0, "180"));
        EXPECT_FLOAT_EQ(c.animator()->currentNormalizedTime(0), k.t) << "it stays where it is put";
        c.g.Frames(5);
        EXPECT_FLOAT_EQ(c.animator()->currentNormalizedTime(0), k.t) << "and does not play on by itself";
        const Place at = ShieldPlace(c);
        EXPECT_NEAR(at.angle, (k.t - 0.5f) * 180.f, 1.f) << "it covers the arrows from this data angle";
        EXPECT_NEAR(at.radius, rig::kShieldRadius, 0.02f);
    }
}

TEST(Steering, TapsKeepTheRestPositionAndDragsGoOnFromWhereTheLastEnded) {
    CombatWorld c;
    c.BootAndPlay();
    c.DragAndHold(8.f);  // a tap that wandered a little
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.52f);
    c.Release();
    EXPECT_FALSE(c.gm()->playerRotated);
    EXPECT_FLOAT_EQ(c.gm()->prevShieldAniNormalizedTime, 0.5f) << "a tap leaves the shield's rest in the middle";

    c.DragAndHold(120.f);
    c.Release();
    EXPECT_TRUE(c.gm()->playerRotated);
    EXPECT_FLOAT_EQ(c.gm()->prevShieldAniNormalizedTime, 0.8f);

    c.Press(kCentreX + 50.f);  // the next drag starts from 0.8, wherever the finger goes down
    c.g.Frames(2);             // held still
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.8f);
    c.MoveTo(kCentreX + 10.f);
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.7f);
    c.Release();
    c.Press(kCentreX);
    c.Release();  // a tap now keeps the rest where the drags left it
    EXPECT_FLOAT_EQ(c.gm()->prevShieldAniNormalizedTime, 0.7f);

    std::vector<float> settled;
    for (auto& e : c.Events("shield")) settled.push_back(e.fields["position"].get<float>());
    EXPECT_EQ(settled, (std::vector<float>{0.5f, 0.8f, 0.7f, 0.7f})) << "each release records where it settled";
}

TEST(Steering, ATouchStartRaisesTheShieldAndTheReleaseLowersIt) {
    CombatWorld c;
    c.BootAndPlay();
    c.Press(kCentreX);
    EXPECT_EQ(c.animator()->GetInteger("Direction"), 0);
    EXPECT_FALSE(c.animator()->GetBool("Idle"));
    c.g.Frames(10);
    EXPECT_TRUE(c.animator()->IsInState(0, "180")) << "a still finger holds the shield where it is";
    EXPECT_NEAR(ShieldPlace(c).angle, 0.f, 1.f) << "straight up";
    c.Release();
    EXPECT_TRUE(c.animator()->GetBool("Idle"));
    EXPECT_EQ(c.animator()->GetInteger("Direction"), 3);
    c.g.Frames(15);
    EXPECT_TRUE(c.animator()->IsInState(0, "Idle"));
}

TEST(Steering, TouchesWhileTheWarriorIsDeadAreIgnoredEntirely) {
    CombatWorld c;
    c.BootAndPlay();
    c.DragAndHold(100.f);
    c.Release();
    c.body()->isDie = true;
    c.g.Frames(3);
    c.Press(kCentreX - 200.f);
    EXPECT_NE(c.gm()->startPos.x, kCentreX - 200.f) << "the start was not taken";
    c.MoveTo(kCentreX + 150.f);
    c.Release();
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(c.gm()->prevShieldAniNormalizedTime, 0.75f) << "nor its release";
    EXPECT_EQ(c.Count("shield"), 1);
}

TEST(Steering, PhasesOtherThanPlayAndThrowShieldDispatchNoTouch) {
    for (GamePhase phase : {GamePhase::Prepare, GamePhase::Start, GamePhase::GameOver, GamePhase::Revenge}) {
        SCOPED_TRACE(static_cast<int>(phase));
        CombatWorld c;
        c.Boot();
        c.gm()->gp = phase;
        c.DragAndHold(150.f);
        c.Release();
        EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.f);
        EXPECT_FLOAT_EQ(c.gm()->prevShieldAniNormalizedTime, 0.5f);
        EXPECT_FALSE(c.animator()->IsInState(0, "180"));
        EXPECT_EQ(c.Count("shield"), 0);
    }
}

TEST(Steering, InThrowShieldTouchesGoToTheThrowLineAndAStillFingerReachesNothing) {
    CombatWorld c;
    c.BootAndPlay();
    DrawLine* line = DrawLine::instance;  // the scene's
    ASSERT_NE(line, nullptr);
    c.gm()->gp = GamePhase::ThrowShield;
    c.Press(kCentreX);
    EXPECT_TRUE(line->isOperate);
    EXPECT_FLOAT_EQ(line->lastPos.x, kCentreX);
    c.g.Frames(3);  // still
    EXPECT_FALSE(line->isMove);
    c.MoveTo(kCentreX + 80.f);
    EXPECT_TRUE(line->isMove);
    EXPECT_FLOAT_EQ(line->lastPos.x, kCentreX + 80.f);
    EXPECT_FALSE(c.animator()->IsInState(0, "180")) << "the shield is not steered";
    c.Release();
    EXPECT_FALSE(line->isOperate);
}

TEST(Steering, ADragThatBeginsOverAControlStartsWhereItLeavesItAndNeverSnapsTheShield) {
    CombatWorld c;
    c.BootAndPlay();
    c.g.world->input().pointerOverUi = [&c](int) {
        const engine::Input& in = c.g.world->input();
        return in.touchCount() > 0 && in.GetTouch(0).position.x < 100.f;  // a button at the left edge
    };
    c.gm()->startPos = {kCentreX + 300.f, 0.f};  // wherever an earlier drag began
    c.Press(50.f);
    EXPECT_FALSE(c.animator()->IsInState(0, "180"));
    c.MoveTo(200.f);  // off the button: the drag begins here
    EXPECT_FLOAT_EQ(c.gm()->startPos.x, 200.f);
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.5f);
    c.MoveTo(300.f);
    EXPECT_FLOAT_EQ(c.gm()->curShieldAniNormalizedTime, 0.75f);
}
