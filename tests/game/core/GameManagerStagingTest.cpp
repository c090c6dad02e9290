// The controller's staging, driven headless at frames of 0.02 s and read from outside: the squad placed
// from the level, the opening slide, the end-of-level run with its fireworks and its camera, the enemy tour
// and the coin flight.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/combat/Character.h"
#include "game/combat/JueSeController.h"
#include "game/combat/Warrilor.h"
#include "game/core/FlyCoin.h"
#include "game/core/GameManager.h"
#include "game/throw/Enemy.h"
#include "game/throw/EnemyDatas.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// Also the tolerance of the timing checks: a change is seen only at a frame boundary, so a
// measured time may be off by one step.
constexpr float kDt = 0.02f;  // one frame
// Booted and past the opening slide and the black mask (0.5 s).
void BootAndSettle(GameWorld& g) {
    g.Boot();
    // 40 frames are 0.8 s. A test that moves the camera or watches the mask needs both to be
    // finished, or the slide would still be writing the camera's position.
    g.Frames(40);
}

// Game time, the same clock as the gameTime of the trace events, so the two can be subtracted.
double Now(GameWorld& g) { return g.world->time().time(); }

// The game times of the "camera" events of one move and phase, in order.
std::vector<double> CameraTimes(GameWorld& g, const std::string& move, const std::string& phase) {
    std::vector<double> out;
    for (auto& e : g.world->trace().Of("camera"))
        if (e.fields["move"] == move && e.fields["phase"] == phase) out.push_back(e.gameTime);
    return out;
}

// Looked up by name at each call, so no pointer is kept across a scene load; the result is null
// when the anchor does not exist.
engine::Node* Squad(GameWorld& g) { return g.world->Find("Enemys_Location"); }

}  // namespace

// [SECTION] the squad

TEST(GameManagerStaging, TheSquadIsPlacedFromTheLevelsEnemyList) {
    // The ids are the members expected in child order. A repeated id gives two members, and an
    // unknown one leaves no gap: {3, 4200, 2} places 3 as child 0 and 2 as child 1.
    struct Case {
        const char* name;
        nlohmann::json enemys;
        std::vector<int> ids;
    };
    for (const Case& c : {Case{"empty", nlohmann::json::array(), {}}, Case{"twice", {1, 1}, {1, 1}},
                          Case{"unknown id skipped", {3, 4200, 2}, {3, 2}}}) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        // The edit has to be in place before Boot, since the level is read from the data when the
        // play scene starts.
        g.UseData([&](nlohmann::json& d) { d["levels"][0]["enemys"] = c.enemys; });
        g.Boot();
        g.Frames(2);
        engine::Node* squad = Squad(g);
        ASSERT_NE(squad, nullptr);
        ASSERT_EQ(squad->childCount(), static_cast<int>(c.ids.size()));
        auto placed = g.world->trace().Of("enemy");
        // One event per member, in child order. The size is asserted because the loop below
        // indexes both lists by i.
        ASSERT_EQ(placed.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i) {
            engine::Node* member = squad->GetChild(static_cast<int>(i));
            auto* datas = member->GetComponent<EnemyDatas>();
            ASSERT_NE(datas, nullptr);
            EXPECT_EQ(datas->id, c.ids[i]);
            // Dereferenced without a null check: the expected ids leave out the unknown one, so
            // each has a record.
            const EnemyData* record = G::dc.gd.enemyDict.Find(c.ids[i]);
            EXPECT_EQ(datas->type, record->type);
            // The node is named after the record's type, not its id, so two ids of one type would
            // give members of the same name.
            EXPECT_EQ(member->name, "Enemys_" + std::to_string(record->type) + "(Clone)");
            EXPECT_EQ(member->localPosition, engine::Vec3(record->localX, record->localY, record->localZ));
            EXPECT_EQ(datas->GetEnemyLocPostion(), member->localPosition);
            EXPECT_TRUE(member->activeSelf());
            EXPECT_EQ(placed[i].fields["action"], "placed");
            EXPECT_EQ(placed[i].fields["id"], c.ids[i]);
        }
    }
}

TEST(GameManagerStaging, AGeneratedLevelsSquadIsTheOneItPlays) {
    GameWorld g;
    g.prefs().SetInt("Level", 7);  // past the three levels of the table: generated from one of them
    g.Boot();
    g.Frames(2);
    const std::vector<int>& ids = g.gm()->curLevelData.enemys;
    // With an empty list the comparisons below would pass without checking a single member.
    ASSERT_FALSE(ids.empty());
    ASSERT_EQ(Squad(g)->childCount(), static_cast<int>(ids.size()));
    for (int i = 0; i < Squad(g)->childCount(); ++i)
        EXPECT_EQ(Squad(g)->GetChild(i)->GetComponent<EnemyDatas>()->id, ids[static_cast<size_t>(i)]);
}

// [SECTION] arrival

TEST(GameManagerStaging, TheOpeningSlideComesForwardFrom098BehindToTheOriginInHalfASecond) {
    GameWorld g;
    g.Boot();
    engine::Node* camera = g.world->Find("Main Camera");
    // Read before the first frame, because that frame already moves the camera back.
    const engine::Vec3 origin = camera->position();
    float t = 0.f;
    std::optional<float> last;
    for (int frame = 1; frame <= 40; ++frame) {
        g.Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Mirrors the slide's counter, which is tested before the step is added. Each step is 0.98
        // * 0.02 / 0.5 = 0.0392, so frame 1 stands 0.9408 behind the origin. Rounding in the float
        // sum may let one step more through; after that the expected depth stays at its last
        // value.
        if (t < 0.5f) {
            t += kDt;
            last = origin.z - 0.98f + t * 0.98f / 0.5f;
        }
        EXPECT_NEAR(camera->position().z, *last, 1e-4f);
        EXPECT_FLOAT_EQ(camera->position().x, origin.x);
        EXPECT_FLOAT_EQ(camera->position().y, origin.y);
    }
    EXPECT_GE(camera->position().z, origin.z - 1e-4f) << "ends at the origin or a hair past it";
    // The most it can overshoot is that one extra step, 0.0392, plus rounding.
    EXPECT_LT(camera->position().z, origin.z + 0.98f * kDt / 0.5f + 1e-4f);
    EXPECT_EQ(CameraTimes(g, "slide", "begin").size(), 1u);
    ASSERT_EQ(CameraTimes(g, "slide", "end").size(), 1u);
    EXPECT_NEAR(CameraTimes(g, "slide", "end")[0] - CameraTimes(g, "slide", "begin")[0], 0.5, kDt + 1e-6);
    EXPECT_FALSE(g.gm()->loadingMask->node().activeSelf()) << "the black mask has faded out and gone";
}

// [SECTION] the end-of-level run

TEST(GameManagerStaging, ThreeFireworksGoOffAt0And09And27SecondsAfterThePullBackAndHideAt3) {
    GameWorld g;
    BootAndSettle(g);
    GameManager* gm = g.gm();
    engine::Node* effects = gm->celebrationFx;
    ASSERT_EQ(effects->childCount(), 3);
    const double start = Now(g);
    gm->StartRoutine(gm->CameraMove());
    // -1 marks a firework not seen yet; only the first frame in which it is active is recorded.
    std::vector<double> shown(3, -1.0);
    double hidden = -1.0;
    // 260 frames are 5.2 s, past the last firework at 1 + 2.7 = 3.7 s after the start.
    for (int frame = 0; frame < 260; ++frame) {
        g.Frames(1);
        for (int i = 0; i < 3; ++i)
            if (shown[static_cast<size_t>(i)] < 0 && effects->GetChild(i)->activeSelf())
                shown[static_cast<size_t>(i)] = Now(g);
        // The fireworks start out inactive, so the hide counts only once the second one has been
        // seen.
        if (hidden < 0 && shown[1] > 0 && !effects->GetChild(1)->activeSelf()) {
            hidden = Now(g);
            EXPECT_FALSE(effects->GetChild(0)->activeSelf());
            EXPECT_FALSE(effects->GetChild(2)->activeSelf()) << "not shown yet when the run hides the others";
        }
    }
    const auto pulled = CameraTimes(g, "pullback", "end");
    ASSERT_EQ(pulled.size(), 1u);
    EXPECT_NEAR(pulled[0] - start, 1.0, kDt + 1e-6);
    const double expected[] = {0.0, 0.9, 2.7};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shown[static_cast<size_t>(i)] - pulled[0], expected[i], kDt + 1e-6) << "firework " << i;
    // Measured from the start of the run, not from the pull-back's end: the hide at 3.0 s falls
    // between the second firework at 1.9 s and the third at 3.7 s.
    EXPECT_NEAR(hidden - start, 3.0, kDt + 1e-6) << "hidden when the run's counter reaches 3";
    EXPECT_TRUE(effects->GetChild(2)->activeSelf()) << "the last one still appears, after the hide, and stays";
}

TEST(GameManagerStaging, TheCameraFollowsTheRunnerOnlyWhileDeeperThanMinus267) {
    struct Case {
        float startZ;  // the camera's depth as the run starts; the pull-back takes 3.5 off it
        bool follows;
    };
    // The two depths lie on either side of the limit after the pull-back: 1.5 - 3.5 = -2.0 is
    // still above -2.67, while 0.81 - 3.5 = -2.69 is just below it.
    for (const Case& c : {Case{1.5f, true}, Case{0.83f - 0.02f, false}}) {
        SCOPED_TRACE("camera from z " + std::to_string(c.startZ));
        GameWorld g;
        BootAndSettle(g);
        GameManager* gm = g.gm();
        engine::Node* camera = g.world->Find("Main Camera");
        engine::Vec3 at = camera->position();
        at.z = c.startZ;
        camera->SetPosition(at);
        gm->StartRoutine(gm->CameraMove());
        while (CameraTimes(g, "pullback", "end").empty()) g.Frames(1);  // 3.5 back in 1 s
        // One frame of the pull-back covers 3.5 * 0.02 = 0.07, so the tolerance allows for one
        // step too many or too few.
        EXPECT_NEAR(camera->position().z, c.startZ - 3.5f, 0.08f);
        engine::Node* body = gm->warrilor->GetCharacter();
        // Taken at the moment the pull-back ends, since this is the offset that following has to
        // preserve while the body runs.
        const engine::Vec3 offset = camera->position() - body->position();
        const float depth = camera->position().z;
        g.Run(1.5);
        if (c.follows) {
            EXPECT_NEAR(glm::distance(camera->position() - body->position(), offset), 0.f, 0.05f)
                << "keeps its offset to the running body";
            EXPECT_GT(camera->position().z, depth + 2.f);
            EXPECT_TRUE(CameraTimes(g, "follow", "stop").empty());
        } else {
            EXPECT_FLOAT_EQ(camera->position().z, depth) << "past -2.67 it stays where the pull-back left it";
            // The stop is reported once, not on each frame of the 1.5 s that the camera stands
            // still.
            EXPECT_EQ(CameraTimes(g, "follow", "stop").size(), 1u);
        }
    }
}

// [SECTION] the enemy tour

// Two entry points start the tour: the controller's own, and the warrior's test launch, which also lets the
// shield fly straight up.
TEST(GameManagerStaging, TheTourCutsToEachStationAt05And25And65SecondsThenRunsWithAFreshWarrior) {
    for (const bool launch : {false, true}) {
        SCOPED_TRACE(launch ? "JueSeController::Test" : "OneByOneKillEnemy");
        GameWorld g;
        BootAndSettle(g);
        GameManager* gm = g.gm();
        ASSERT_EQ(gm->enemyCameraParent->childCount(), 3);
        ASSERT_EQ(gm->enemyParent->childCount(), 3);
        engine::Node* camera = g.world->Find("Main Camera");
        // Kept only to compare addresses after the tour has replaced the warrior; it is not
        // dereferenced after that.
        Warrilor* before = gm->warrilor;
        engine::Ref<engine::Node> shield;
        const double start = Now(g);
        if (launch) {
            ASSERT_TRUE(before->character && before->character->jueSeController);
            JueSeController* hook = before->character->jueSeController.get();
            shield = hook->shield;
            ASSERT_TRUE(shield);
            hook->Test();
            // Checked before any frame runs, so the velocity below is the launch value, not yet
            // changed by physics.
            EXPECT_EQ(shield->parent(), nullptr) << "the shield is let go";
            const engine::Rigidbody* body = shield->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->isKinematic);
            EXPECT_EQ(body->velocity(), engine::Vec3(0.f, 30.f, 0.f)) << "and flies straight up";
            // Ends just after the third cut at 6.5 s and well before the return at 8.5 s, so the
            // camera is still at the last station and the mask is still fading.
            g.Run(6.6);
        } else {
            gm->OneByOneKillEnemy(nullptr);
            g.Run(6.6);
        }
        auto cuts = g.world->trace().Of("camera");
        // The opening slide also writes camera events, so only those of the tour are kept before
        // counting.
        std::erase_if(cuts, [](const engine::TraceEvent& e) { return e.fields["move"] != "tour"; });
        ASSERT_EQ(cuts.size(), 3u);
        const double expected[] = {0.5, 2.5, 6.5};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("station " + std::to_string(i));
            EXPECT_EQ(cuts[static_cast<size_t>(i)].fields["station"], i);
            EXPECT_NEAR(cuts[static_cast<size_t>(i)].gameTime - start, expected[i], kDt + 1e-6);
        }
        EXPECT_NEAR(glm::distance(camera->position(), gm->GetEnemyRelativePosition(2)), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(camera->forward(), gm->enemyCameraParent->GetChild(2)->forward()), 0.f, 1e-4f);
        EXPECT_TRUE(gm->loadingMask->node().activeSelf()) << "each cut fades in from black";

        // Every figure of the set piece was struck at every stop.
        int struck = 0;
        for (auto& e : g.world->trace().Of("enemy")) struck += e.fields["action"] == "struck" ? 1 : 0;
        // Three figures struck at each of three stations. The squad's "placed" events share the
        // "enemy" kind, which is why the action is checked.
        EXPECT_EQ(struck, 9);

        // A fresh warrior under "Stuff"; 2 s after the last cut the camera is back and the run starts.
        ASSERT_NE(gm->warrilor, nullptr);
        EXPECT_NE(gm->warrilor, before);
        EXPECT_EQ(gm->warrilor->node().parent(), gm->stuff);
        // 6.6 + 2.0 = 8.6 s, just past the cut back to the origin at 8.5 s.
        g.Run(2.0);
        ASSERT_EQ(CameraTimes(g, "origin", "cut").size(), 1u);
        EXPECT_NEAR(CameraTimes(g, "origin", "cut")[0] - start, 8.5, kDt + 1e-6);
        EXPECT_TRUE(gm->warrilor->running);
    }
}

// [SECTION] the coin flight

TEST(GameManagerStaging, AFlightWithoutCoinsStillCreditsAfterSixTenthsOfASecond) {
    GameWorld g;
    g.prefs().SetInt("coins", 100);
    BootAndSettle(g);
    // The amount and the number of coins are separate arguments: 250 is credited although no coin
    // flies.
    g.gm()->FlyCoins(250, 0, engine::Vec3(540.f, 900.f, 0.f));
    // Stops one frame short of 0.6 s; the next 0.04 s crosses it, and 100 + 250 gives 350.
    g.Run(0.58);
    EXPECT_EQ(g.prefs().GetInt("coins"), 100);
    g.Run(0.04);
    EXPECT_EQ(g.prefs().GetInt("coins"), 350);
    EXPECT_EQ(g.gm()->coinsText->text, "350");
}

TEST(GameManagerStaging, CoinsFlyFromAroundTheStartToTheCounterOnACurveAndGo) {
    GameWorld g;
    BootAndSettle(g);
    GameManager* gm = g.gm();
    engine::Node* canvas = g.world->Find("Canvas");
    const int before = canvas->childCount();
    const engine::Vec3 from(540.f, 700.f, 0.f);
    gm->FlyCoins(30, 3, from);
    // The coins are added to the canvas within the call, so they can be collected before a frame
    // moves them and startPos compared with the start.
    std::vector<FlyCoin*> coins;
    for (auto& child : canvas->children())
        if (auto* coin = child->GetComponent<FlyCoin>()) coins.push_back(coin);
    ASSERT_EQ(coins.size(), 3u);
    EXPECT_EQ(canvas->childCount(), before + 3);
    const engine::Vec3 target = gm->coinsText->node().position();
    for (FlyCoin* coin : coins) {
        EXPECT_FLOAT_EQ(coin->range, 100.f);
        // The scatter is limited on each axis separately, so a coin may start up to 100 away in x
        // and in y at once.
        EXPECT_LE(std::abs(coin->startPos.x - from.x), 100.f);
        EXPECT_LE(std::abs(coin->startPos.y - from.y), 100.f);
        EXPECT_FLOAT_EQ(coin->startPos.z, 0.f);
    }
    g.Run(0.26);  // about half way
    for (FlyCoin* coin : coins) {
        const engine::Vec3 p = coin->node().position();
        // A turn about the canvas origin keeps the distance from it between those of the two ends,
        // give or take 1.
        const float r = glm::length(p);
        EXPECT_GT(r, std::min(glm::length(coin->startPos), glm::length(target)) - 1.f);
        EXPECT_LT(r, std::max(glm::length(coin->startPos), glm::length(target)) + 1.f);
        const engine::Vec3 chord = glm::normalize(target - coin->startPos);
        // Removes the part along the chord and leaves the sideways distance from the straight
        // line, which would be about zero on a direct flight.
        const engine::Vec3 off = (p - coin->startPos) - chord * glm::dot(p - coin->startPos, chord);
        EXPECT_GT(glm::length(off), 1.f) << "turning about the canvas origin, not on the straight line";
    }
    g.Run(0.26);
    // At 0.52 s the coins still exist and are close to the counter. The pointers are not used
    // after the next run, by whose end the coins have left the canvas.
    for (FlyCoin* coin : coins) EXPECT_LT(glm::distance(coin->node().position(), target), 30.f);
    EXPECT_TRUE(gm->coinTextAnim->enabled()) << "the counter blows as the coins land";
    g.Run(0.2);
    EXPECT_EQ(canvas->childCount(), before);
    // 1 + 3 = 4 is a lower bound, so further haptic events do not fail the test.
    EXPECT_EQ(g.world->trace().Of("haptic").size() >= 4u, true) << "one at the start, one per coin";
}

TEST(GameManagerStaging, TheCounterBlowsByEnablingItsAnimatorFirstAndByTriggerAfter) {
    GameWorld g;
    BootAndSettle(g);
    g.gm()->coinsText->node().SetActive(true);  // it shows outside play, as over the lucky draw
    engine::Animator* blow = g.gm()->coinTextAnim;
    ASSERT_NE(blow, nullptr);
    EXPECT_FALSE(blow->enabled());
    g.gm()->BlowCoinText();
    EXPECT_TRUE(blow->enabled());
    EXPECT_FALSE(blow->IsTriggerSet("Blow")) << "its default animation is the blow";
    g.Run(0.14);
    EXPECT_GT(g.gm()->coinsText->node().localScale.x, 1.1f) << "swelling";
    // Lets the first blow finish and the scale return to 1, so that the swelling measured at the
    // end can come only from the second call.
    g.Run(0.5);
    EXPECT_NEAR(g.gm()->coinsText->node().localScale.x, 1.f, 1e-3f);
    g.gm()->BlowCoinText();
    // Read before a frame runs, while the trigger is still waiting for the animator.
    EXPECT_TRUE(blow->IsTriggerSet("Blow"));
    g.Run(0.14);
    EXPECT_GT(g.gm()->coinsText->node().localScale.x, 1.1f);
}

TEST(GameManagerStaging, AReloadDuringAFlightStillCreditsItsCoins) {
    GameWorld g;
    g.prefs().SetInt("coins", 40);
    BootAndSettle(g);
    g.gm()->FlyCoins(500, 5, engine::Vec3(300.f, 600.f, 0.f));
    // Half of the 0.6 s after which a flight credits, so the reload finds the 500 coins still
    // owed.
    g.Run(0.3);
    g.gm()->ReloadLevel();
    g.Frames(1);
    EXPECT_EQ(g.prefs().GetInt("coins"), 540) << "credited as the old controller went";
    // Another 0.8 s, longer than the whole flight, so a second credit from the old one would show
    // up here.
    g.Frames(40);
    EXPECT_EQ(g.prefs().GetInt("coins"), 540) << "and only once";
    // gm() is called again because the reload has replaced the controller; the new counter has to
    // show 40 + 500.
    EXPECT_EQ(g.gm()->coinsText->text, "540");
}
