// The throw line in the play scene, headless with physics: pressing, aiming one degree per move event,
// the path and its dots, the release, the runs, the shield's flight and the kills, and the end of the level.
// Frames are 0.02 s, one physics step each. The squad of level 1 is made to stand at (-2.5, 0, 0), (0, 0, 1.5)
// (the key enemy, id 2) and (2.5, 0, 0) from its anchor (0, 9.7, 20.5) (throwkit::ThreeArchers); the line
// starts at (-0.03, 10.4, 6.9).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/ThrowLineBuilder.h"
#include "game/throw/DotCloud.h"
#include "game/throw/Test_.h"
#include "tests/game/throw/ThrowTestKit.h"
#include "tests/support/VecAsserts.h"

using engine::Vec3;
using engine::Vec4;
using testsupport::ExpectNear;
using throwkit::kCentreX;
using throwkit::ThrowWorld;

namespace {

constexpr int kKey = 2;    // the key enemy of level 1
constexpr int kMiss = 40;  // degrees: the line passes the whole squad
constexpr float kEps = 1e-4f;

using throwkit::Flat;

// The ids in the order they first appear.
std::vector<int> First(const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
}

struct Fixture : ::testing::Test {
    void SetUp() override { c.BootToThrow(1, throwkit::ThreeArchers); }
    DrawLine* line() const { return c.line(); }
    ThrowPath Path(int degrees) const {
        ThrowPath p;
        line()->TracePath(static_cast<float>(degrees), p);
        return p;
    }
    std::vector<int> IdsOf(const ThrowPath& p) const { return throwkit::IdsOf(p); }
    void LayOut(int degrees, const std::vector<int>& order) { c.LayOut(degrees, order); }
    ThrowWorld c;
};

}  // namespace

// [SECTION] pressing and aiming

TEST_F(Fixture, APressWithNoShieldInHandDoesNothingAndDoesNotLiftTheCamera) {
    for (auto& shield : c.holder()->children()) c.g.world->Destroy(shield.get());
    c.g.Frames(1);
    const Vec3 camera = c.camera()->position();
    c.Aim(5);
    EXPECT_FALSE(line()->isOperate);
    EXPECT_FALSE(line()->isMove);
    EXPECT_TRUE(line()->path.finishList.empty()) << "no line is drawn";
    c.g.Frames(20);
    ExpectNear(c.camera()->position(), camera);
    c.Release();
    c.g.Run(4.0);
    EXPECT_EQ(c.Count("throw"), 0);
    EXPECT_EQ(c.gm()->gp, GamePhase::ThrowShield);
}

TEST_F(Fixture, APressAndReleaseWithoutAMoveThrowsNothingAndEachPressLiftsTheCameraAgain) {
    const Vec3 camera = c.camera()->position();
    c.Press(kCentreX);
    EXPECT_TRUE(line()->isOperate);
    c.g.Frames(20);
    // 0.01 up and forward a frame until 0.3 s have passed: 15 frames of 0.02 s.
    ExpectNear(c.camera()->position(), camera + Vec3(0.f, 0.15f, 0.15f), kEps);
    c.Release();
    c.g.Run(3.0);
    EXPECT_EQ(c.Count("throw"), 0);
    EXPECT_EQ(c.holder()->childCount(), 1) << "the shield stays in his hand";
    EXPECT_EQ(c.gm()->gp, GamePhase::ThrowShield);

    c.Press(kCentreX);  // starts over from where the camera is
    c.g.Frames(20);
    ExpectNear(c.camera()->position(), camera + Vec3(0.f, 0.3f, 0.3f), kEps);
    std::vector<std::string> lifts;
    for (const std::string& m : c.CameraMoves())
        if (m.rfind("lift", 0) == 0) lifts.push_back(m);
    EXPECT_EQ(lifts, (std::vector<std::string>{"lift:begin", "lift:end", "lift:begin", "lift:end"}));
    EXPECT_FLOAT_EQ(line()->angle, 0.f) << "a new press aims straight ahead";
}

TEST_F(Fixture, EachMoveEventTurnsTheAimOneDegreeWhateverTheDistance) {
    struct Step {
        float dx;  // pixels from the last position; 0 moves straight up
        float angle;
    };
    c.Press(kCentreX);
    float x = kCentreX, y = combatkit::kFingerY;
    for (const Step& s : {Step{50.f, 1.f}, Step{1.f, 2.f}, Step{-30.f, 1.f}, Step{-2.f, 0.f}, Step{-2.f, -1.f},
                          Step{0.f, -1.f}, Step{7.f, 0.f}}) {
        x += s.dx;
        y += s.dx == 0.f ? 5.f : 0.f;
        c.g.world->input().FingerMove(0, {x, y});
        c.g.Frames(1);
        EXPECT_FLOAT_EQ(line()->angle, s.angle) << "after a move of " << s.dx;
        EXPECT_TRUE(line()->isMove);
    }
}

TEST_F(Fixture, AMoveWithTheSameXStillRebuildsThePath) {
    c.Aim(30);
    ASSERT_EQ(line()->path.finishList.size(), 2u) << "at 30 degrees the line passes the squad";
    const int dots = line()->particle->particleCount();
    // A member steps into the line; a move straight up redraws it there.
    const Vec3 on = line()->Origin() + line()->Direction(30.f) * 8.f;
    c.Place(3, Flat(on - c.squad()->position()));
    c.g.world->input().FingerMove(0, {kCentreX + 30 * throwkit::kStep, combatkit::kFingerY + 10.f});
    c.g.Frames(1);
    EXPECT_FLOAT_EQ(line()->angle, 30.f);
    EXPECT_EQ(line()->path.bounces(), 1);
    EXPECT_NE(line()->particle->particleCount(), dots);
}

// [SECTION] the path

TEST_F(Fixture, ALineThatHitsNothingRunsEveryoneOutAndFliesTenUnits) {
    const Vec3 start = c.carrier()->position();
    c.Aim(kMiss);
    const Vec3 origin = line()->Origin(), dir = line()->Direction(kMiss);
    ASSERT_EQ(line()->path.finishList.size(), 2u);
    ExpectNear(line()->path.finishList[0], origin, kEps);
    ExpectNear(line()->path.finishList[1], origin + dir * 10.f, kEps);
    c.Release();

    auto t = c.Events("throw");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["angle"], kMiss);
    EXPECT_EQ(t[0].fields["points"].size(), 2u);
    EXPECT_EQ(t[0].fields["bounces"], 0);
    EXPECT_EQ(t[0].fields["key"], false);
    EXPECT_TRUE(t[0].fields["ids"].empty());
    // Outwards from the middle; the member at x = 0 runs to +x ("left" is towards +x).
    EXPECT_EQ(c.Runs(), (std::vector<std::pair<int, std::string>>{{1, "right"}, {2, "left"}, {3, "left"}}));
    EXPECT_EQ(line()->particle->particleCount(), 0) << "the dots vanish at the release";

    // 10 units in steps of 0.35: 29 steps, 10.15 units.
    int steps = 0;
    while (c.carrier()->activeSelf() && steps < 100) {
        c.g.Frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 29);
    ExpectNear(c.carrier()->position() - start, dir * (29 * 0.35f), 1e-3f);
    const double flown = c.g.world->time().unscaledTime();
    c.RunUntilThrowEnds();
    ASSERT_EQ(c.gm()->gp, GamePhase::GameOver);
    EXPECT_NEAR(c.Events("phase").back().realTime - flown, 2.0, 0.021);
    ExpectNear(c.camera()->position(), line()->oringinCamPos, kEps);  // the camera is put back first
    EXPECT_TRUE(c.Ids("dies").empty());
    for (int id = 1; id <= 3; ++id) {
        const float x = c.Member(id)->GetChild(0)->localPosition.x;
        EXPECT_NE(x, 0.f) << "member " << id << " ran";
    }
    EXPECT_LT(c.Member(1)->GetChild(0)->position().x, -2.5f);
    EXPECT_GT(c.Member(2)->GetChild(0)->position().x, 0.f);
}

TEST_F(Fixture, AFirstHitOnTheKeyEnemyChainsTheSquadAndNobodyRuns) {
    c.Aim(1);
    EXPECT_TRUE(line()->path.isOnlyLine);
    // The base (not raised), the key enemy, then the chain: 1 and 3 are as far from it; the first in
    // child order is taken.
    const std::vector<Vec3> expected{line()->node().position(), c.Member(2)->position(), c.Member(1)->position(),
                                     c.Member(3)->position()};
    ASSERT_EQ(line()->path.finishList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) ExpectNear(line()->path.finishList[i], expected[i], kEps);
    c.Release();
    auto t = c.Events("throw");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["key"], true);
    EXPECT_EQ(t[0].fields["bounces"], 0);
    EXPECT_EQ(t[0].fields["ids"], nlohmann::json::array({2, 1, 3}));
    c.RunUntilThrowEnds();
    EXPECT_TRUE(c.Runs().empty());
    EXPECT_EQ(c.Ids("dies"), (std::vector<int>{2, 1, 3})) << "they fall in the chain's order";
}

TEST_F(Fixture, AKeyEnemyReachedAfterABounceIsAnOrdinaryHit) {
    LayOut(-10, {1, kKey});
    c.Throw(-10);
    auto t = c.Events("throw");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["key"], false);
    EXPECT_EQ(t[0].fields["bounces"], 2);
    EXPECT_EQ(t[0].fields["ids"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(c.Runs(), (std::vector<std::pair<int, std::string>>{{3, "left"}})) << "the one missed runs";
    c.RunUntilThrowEnds();
    EXPECT_EQ(c.Ids("dies"), (std::vector<int>{1, 2}));
}

TEST_F(Fixture, EveryMemberOnABouncingPathDiesInPathOrderAndTheFlightStartsOnTheLine) {
    LayOut(6, {3, 1, kKey});
    c.Aim(6);
    const Vec3 first = line()->path.finishList.front();
    ExpectNear(c.carrier()->position(), first, 0.05f);
    c.Release();
    EXPECT_TRUE(c.Runs().empty());
    EXPECT_EQ(c.Ids("dies"), std::vector<int>{}) << "nobody falls before the shield reaches him";
    c.RunUntilThrowEnds();
    // The last stretch may pass a fallen member again, who is hit again; the first falls follow the path.
    EXPECT_EQ(First(c.Ids("dies")), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(First(c.Ids("hit")), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(c.gm()->gp, GamePhase::GameOver) << "the level is won";
    c.g.Frames(1);
    EXPECT_EQ(c.gm()->gp, GamePhase::Start) << "and its end has begun";
}

TEST_F(Fixture, ThePathStopsBouncingAfterThirtyTwoHits) {
    // Two broad shapes on the squad's layer facing each other across the line: a ray between them would
    // bounce for ever.
    const Vec3 origin = line()->Origin();
    for (float dz : {5.f, -5.f}) {
        engine::Node* wall = c.g.world->CreateNode("Wall");
        wall->layer = 10;
        wall->SetPosition(origin + Vec3(0.f, 0.f, dz));
        wall->AddComponent<engine::BoxCollider>(Vec3(200.f, 4.f, 0.2f))->isTrigger = true;
    }
    const ThrowPath p = Path(10);
    EXPECT_FALSE(p.isOnlyLine);
    EXPECT_EQ(p.bounces(), ThrowPath::kMaxBounces);
    ASSERT_EQ(p.finishList.size(), 34u);  // the origin, 32 hits, 10 units on
    EXPECT_NEAR(glm::distance(p.finishList[33], p.finishList[32]), 10.f, kEps);
}

TEST_F(Fixture, TheChainTakesTheFirstMemberWithinTenOfAMovingReferenceElseTheNearest) {
    struct Case {
        const char* name;
        Vec3 one, three;  // local places of members 1 and 3 (the key stands at (0, 0, 1.5))
        std::vector<int> chain;
    };
    const Case cases[] = {
        // 1 is the nearer to the key, but the scan moves on to 1 and measures 3 from there.
        {"reference moves", {3.f, 0.f, 1.5f}, {3.5f, 0.f, 1.5f}, {2, 3, 1}},
        {"none within reach: the nearest", {-30.f, 0.f, 1.5f}, {25.f, 0.f, 1.5f}, {2, 3, 1}},
        {"one within reach", {-30.f, 0.f, 1.5f}, {5.f, 0.f, 1.5f}, {2, 3, 1}},
        {"ties keep child order", {-2.f, 0.f, 1.5f}, {2.f, 0.f, 1.5f}, {2, 1, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.Place(1, k.one);
        c.Place(3, k.three);
        const ThrowPath p = Path(0);
        ASSERT_TRUE(p.isOnlyLine);
        EXPECT_EQ(IdsOf(p), k.chain);
        ASSERT_EQ(p.finishList.size(), 4u);
        ExpectNear(p.finishList[0], line()->node().position(), kEps);
    }
    // With only the key enemy the chain is the key enemy.
    c.g.world->Destroy(c.Member(1));
    c.g.world->Destroy(c.Member(3));
    c.g.Frames(1);
    const ThrowPath p = Path(0);
    EXPECT_TRUE(p.isOnlyLine);
    EXPECT_EQ(IdsOf(p), std::vector<int>{kKey});
    EXPECT_EQ(p.finishList.size(), 2u);
}

TEST_F(Fixture, TheKeyEnemyIsTheLevelBeingPlayedWhateverIsStored) {
    c.g.prefs().SetInt("Level", 2);  // level 2's key enemy is id 5
    c.Aim(1);
    EXPECT_TRUE(line()->path.isOnlyLine);
}

// [SECTION] the dots

TEST(DotCloud, ASegmentGetsADotEvery015FromItsStartAndNoneAtItsEnd) {
    struct Case {
        float length;
        int dots;
    };
    for (const Case& k : {Case{0.1f, 0}, Case{0.149f, 0}, Case{0.16f, 1}, Case{0.31f, 2}, Case{1.f, 6}, Case{0.f, 0}}) {
        SCOPED_TRACE(k.length);
        std::vector<Vec3> dots;
        const Vec3 a(1.f, 2.f, 3.f), b = a + glm::normalize(Vec3(1.f, 0.f, 2.f)) * k.length;
        DotCloud::AddSegment(a, b, DrawLine::kDotSpacing, dots);
        ASSERT_EQ(static_cast<int>(dots.size()), k.dots);
        for (size_t i = 0; i < dots.size(); ++i) EXPECT_NEAR(glm::distance(dots[i], a), 0.15f * i, kEps);
    }
}

TEST_F(Fixture, TheDotsAreStillRedParticlesOnePerDotAndTheLastPointGetsNone) {
    const Vec3 a = line()->Origin(), b = a + Vec3(0.45f, 0.f, 0.f), d = b + Vec3(0.f, 0.f, 0.1f);
    line()->path.finishList = {a, b, d, d + Vec3(0.f, 0.f, 0.3f)};
    line()->PlottingParticles();
    // 3 dots from a, none on the 0.1 segment, 2 from d, none at the end.
    const std::vector<Vec3> expected{a, a + Vec3(0.15f, 0.f, 0.f), a + Vec3(0.3f, 0.f, 0.f), d,
                                     d + Vec3(0.f, 0.f, 0.15f)};
    ASSERT_EQ(line()->drawList.size(), expected.size());
    std::vector<engine::Particle> shown;
    ASSERT_EQ(line()->particle->GetParticles(shown), 5);
    for (size_t i = 0; i < expected.size(); ++i) {
        ExpectNear(shown[i].position, expected[i], kEps);
        EXPECT_EQ(shown[i].color, Vec4(1.f, 0.f, 0.f, 1.f));
        EXPECT_FLOAT_EQ(shown[i].size, 0.06f);
        EXPECT_EQ(shown[i].velocity, Vec3(0.f));
    }
    c.g.Frames(30);  // still and lasting
    ASSERT_EQ(line()->particle->GetParticles(shown), 5);
    ExpectNear(shown[4].position, expected[4], kEps);
    line()->path.finishList = {a, b};  // a shorter line replaces the dots
    line()->PlottingParticles();
    EXPECT_EQ(line()->particle->particleCount(), 3);
}

// [SECTION] the throw

TEST_F(Fixture, TheFlightCoversEachSegmentRoundedUpToAStepOf035) {
    const Vec3 start = c.carrier()->position();
    c.Aim(kMiss);
    const Vec3 p0 = line()->Origin();
    // 0.7 is two steps exactly; 1.0 takes three (1.05); 0.1 one (0.35).
    line()->path.finishList = {p0, p0 + Vec3(0.7f, 0.f, 0.f), p0 + Vec3(0.7f, 0.f, 1.f), p0 + Vec3(0.7f, 0.1f, 1.f)};
    c.Release();
    int steps = 0;
    while (c.carrier()->activeSelf() && steps < 100) {
        c.g.Frames(1);
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    ExpectNear(c.carrier()->position() - start, Vec3(0.7f, 0.35f, 1.05f), 1e-4f);
}

TEST(Throw, TheThrownShieldIsTheActiveOneElseTheNamedOneElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> shields;  // name, active
        const char* thrown;
    };
    const Case cases[] = {
        {"the active one", {{"2(Clone)", false}, {"4(Clone)", true}}, "4(Clone)"},
        {"the named one", {{"4(Clone)", false}, {"2(Clone)", false}}, "2(Clone)"},
        {"the first one", {{"4(Clone)", false}, {"5(Clone)", false}}, "4(Clone)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThrowWorld w;
        w.g.prefs().SetInt("shield_index", 1);  // the model "2(Clone)"
        w.BootToThrow(1, throwkit::ThreeArchers);
        for (auto& shield : w.holder()->children()) w.g.world->Destroy(shield.get());
        for (auto& [name, active] : k.shields) {
            engine::Node* n = w.g.world->CreateNode(name, w.holder());
            n->SetActive(active);
        }
        w.g.Frames(1);
        w.Throw(kMiss);
        ASSERT_EQ(w.carrier()->childCount(), 1);
        EXPECT_EQ(w.carrier()->GetChild(0)->name, k.thrown);
        EXPECT_TRUE(w.carrier()->GetChild(0)->activeSelf()) << "never a hidden model";
    }
}

TEST_F(Fixture, TheHeldShieldFliesInTheCarrierAndASecondDragDuringTheFlightIsIgnored) {
    engine::Node* shield = c.holder()->GetChild(0);
    EXPECT_EQ(shield->tag, "Shield");
    c.Throw(kMiss);
    ASSERT_EQ(c.carrier()->childCount(), 1);
    EXPECT_EQ(c.carrier()->GetChild(0), shield);
    ExpectNear(shield->localPosition, Vec3(0.f));
    ExpectNear(shield->localScale, Vec3(1.f));
    EXPECT_TRUE(shield->GetComponent<engine::ClipPlayer>()->IsPlaying("spin")) << "it spins in flight";
    EXPECT_TRUE(line()->Flying());
    // The holder keeps another (hidden) shield: only the flight stops a second throw.
    c.g.world->CreateNode("3(Clone)", c.holder())->SetActive(false);
    const Vec3 camera = c.camera()->position();
    c.Throw(kMiss);
    EXPECT_FALSE(line()->isOperate);
    EXPECT_EQ(c.Count("throw"), 1);
    ExpectNear(c.camera()->position(), camera, kEps);  // no second lift
    c.RunUntilThrowEnds();
    EXPECT_EQ(c.Count("throw"), 1);
    EXPECT_EQ(c.holder()->childCount(), 1) << "the other shield stays";
}

// [SECTION] the development line

TEST(Test_, DrawsItsLineOnTheFirstFrameAndAgainWhenItsObjectIsClicked) {
    ThrowWorld c;
    c.Boot();
    engine::Node* n = c.g.world->CreateNode("TestLine");
    n->SetPosition({0.f, 8.f, 14.f});
    ThrowLineBuilder::SetUpDots(*n->AddComponent<engine::ParticleSystem>());
    n->AddComponent<engine::BoxCollider>(Vec3(1.f));
    auto* test = n->AddComponent<Test_>();
    test->points = {{0.f, 8.f, 14.f}, {1.f, 8.f, 14.f}, {1.f, 8.f, 14.55f}};
    c.g.Frames(1);
    EXPECT_EQ(test->drawn, 1);
    std::vector<engine::Particle> shown;
    ASSERT_EQ(n->GetComponent<engine::ParticleSystem>()->GetParticles(shown), 15);  // 10 + 5, 0.1 apart
    ExpectNear(shown[1].position, {0.1f, 8.f, 14.f}, kEps);

    auto* camera = engine::Camera::MainCamera(*c.g.world);
    auto click = [&c](Vec3 at) {
        c.g.world->input().MouseMove({at.x, at.y});
        c.g.world->input().MouseButton(0, true);
        c.g.Frames(1);
        c.g.world->input().MouseButton(0, false);
        c.g.Frames(1);
    };
    const Vec3 on = *camera->WorldToScreenPoint(n->position());
    click(Vec3(on.x + 300.f, on.y, 0.f));
    EXPECT_EQ(test->drawn, 1) << "a click beside it";
    click(on);
    EXPECT_EQ(test->drawn, 2);
    EXPECT_EQ(n->GetComponent<engine::ParticleSystem>()->particleCount(), 15);
}
