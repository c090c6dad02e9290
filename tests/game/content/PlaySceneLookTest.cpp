// The play scene as the player sees it at the start of a level, read headless: the camera and its sky, the
// light, the islands and their land, the warrior and the squad where the camera frames them, and the
// warrior's run to the next island.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/combat/Warrilor.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/FigureShadow.h"
#include "game/content/Island.h"
#include "game/content/Palette.h"
#include "game/content/StageLayout.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// The pixel limits below (20 off centre, 30 from the edge, 200 or 150 above the warrior) are tuned
// to this 9:16 viewport, so a change of size means rechecking them.
constexpr float kWidth = 540.f, kHeight = 960.f;  // the program's window

// Points projected through this camera come out in the window's pixels because the viewport is set
// here; the tests that project go through this helper. Null when the world has no main camera, so
// assert before use.
engine::Camera* MainCamera(GameWorld& g) {
    engine::Camera* camera = engine::Camera::MainCamera(*g.world);
    if (camera) camera->viewportSize = {kWidth, kHeight};
    return camera;
}

// Booted and run past the opening slide (0.5 s), so the camera stands at its origin.
void BootAndSettle(GameWorld& g) {
    g.Boot();
    // At 0.02 s a frame, 40 frames are 0.8 s, which leaves 0.3 s to spare after the slide.
    g.Frames(40);
}

engine::Node* Body(GameWorld& g) { return g.gm()->warrilor->GetCharacter(); }

// Serves the warrior's body as well as the squad's figures, where the figure is child 0 of the
// member and not the member itself.
FigureShadow* ShadowOf(engine::Node* figure) { return figure->GetComponentInChildren<FigureShadow>(); }

}  // namespace

TEST(PlaySceneLook, TheMainCameraHasTheSkyAndTheSunShinesFromTheUpperLeftFront) {
    GameWorld g;
    BootAndSettle(g);
    engine::Camera* camera = MainCamera(g);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->node(), g.world->Find("Main Camera")) << "the camera the controller slides is the one drawn";
    EXPECT_EQ(camera->node().tag, "MainCamera");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
    EXPECT_EQ(camera->background, engine::CameraBackground::SkyGradient);
    EXPECT_EQ(camera->skyTop, engine::Vec3(palette::kSkyTop));
    EXPECT_EQ(camera->skyHorizon, engine::Vec3(palette::kSkyHorizon));
    // The forward vector has unit length, so a z above 0.95 keeps the view within about 18 degrees
    // of straight ahead.
    EXPECT_GT(camera->node().forward().z, 0.95f) << "looking along +z";
    EXPECT_LT(camera->node().forward().y, 0.f) << "and slightly down";

    auto lights = g.world->FindComponents<engine::Light>();
    ASSERT_EQ(lights.size(), 1u);
    // This is the way the light travels, not where it comes from, so the signs read in reverse: a
    // positive x means a sun on the left. The camera looks along +z too, so the light falls on the
    // faces turned towards it.
    const engine::Vec3 travel = lights[0]->direction();
    EXPECT_GT(travel.x, 0.f) << "from the left";
    EXPECT_LT(travel.y, 0.f) << "from above";
    EXPECT_GT(travel.z, 0.f) << "from the front, so what the camera sees is lit";
    EXPECT_NEAR(lights[0]->ambientStrength, 0.45f, 1e-6f);

    engine::Node* ground = g.world->Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag, "Ground");
    EXPECT_LT(ground->position().y, stage::Layout().warriorFeet.y - 20.f) << "far below the islands";
}

TEST(PlaySceneLook, TheWarriorStandsInTheLowerThirdAndTheSquadInTheUpperMiddle) {
    GameWorld g;
    BootAndSettle(g);
    engine::Camera* camera = MainCamera(g);
    ASSERT_NE(camera, nullptr);
    // Asserted before anything is projected: with the camera still sliding, the screen positions
    // below would depend on the frame they were read in.
    ASSERT_NEAR(camera->node().position().z, stage::Layout().camera.position.z, 0.05f) << "the opening slide is over";

    const auto warrior = camera->WorldToScreenPoint(g.gm()->warrilor->GetTargetPoint());
    ASSERT_TRUE(warrior);
    // Screen y grows upwards, so the lower third of the 960 pixels is y below 320.
    EXPECT_LT(warrior->y, kHeight / 3.f);
    EXPECT_GT(warrior->y, 0.f);
    EXPECT_NEAR(warrior->x, kWidth / 2.f, 20.f);

    engine::Node* squad = g.world->Find("Enemys_Location");
    // No level is stored before booting, so this is the squad of the level a new player starts on;
    // another squad size there needs a new count here.
    ASSERT_EQ(squad->childCount(), 3);
    for (auto& member : squad->children()) {
        SCOPED_TRACE(member->name);
        const auto feet = camera->WorldToScreenPoint(member->position());
        const auto head = camera->WorldToScreenPoint(member->position() + engine::Vec3(0.f, 1.7f, 0.f));
        ASSERT_TRUE(feet && head);
        // With y upwards the squad has the band from 480 to 768 pixels: feet above the middle,
        // heads (taken 1.7 units over the feet) below four fifths.
        EXPECT_GT(feet->y, kHeight * 0.5f);
        EXPECT_LT(head->y, kHeight * 0.8f) << "below the level caption";
        EXPECT_GT(feet->x, 30.f);
        EXPECT_LT(feet->x, kWidth - 30.f);
        EXPECT_GT(feet->y, warrior->y + 200.f) << "well clear of the warrior";
    }
}

TEST(PlaySceneLook, TheIslandTopsShowTheLevelsLand) {
    struct Case {
        int land;
        engine::Vec4 top;
    };
    for (const Case& c : {Case{0, palette::kGrass}, Case{1, palette::kSand}}) {
        // the first packaged level on that land
        const int level = testkit::FirstLevelWhere([&](const nlohmann::json& l) { return l["landId"] == c.land; });
        ASSERT_GT(level, 0) << "no level on land " << c.land;
        SCOPED_TRACE("level " + std::to_string(level));
        GameWorld g;
        // Stored before the boot, which starts the game on that level; the check of curLevelData
        // afterwards proves that the wanted land was really loaded. Each land gets a world of its
        // own, so nothing carries over from the first case.
        g.prefs().SetInt("Level", level);
        BootAndSettle(g);
        ASSERT_EQ(g.gm()->curLevelData.landId, c.land);
        int tops = 0;
        for (Island* island : g.world->FindComponents<Island>()) {
            // A bridge has no top to colour, so it is neither checked nor counted. The count
            // matters: without it the test would pass if no island were found at all.
            if (!island->top) continue;  // a bridge
            SCOPED_TRACE(island->node().name);
            ++tops;
            EXPECT_EQ(island->shownLand(), c.land);
            EXPECT_EQ(island->top->drawnMaterial()->color, c.top);
        }
        EXPECT_GE(tops, 3) << "the warrior's, the next and the squad's";
    }
}

TEST(PlaySceneLook, FiguresStandOnIslandsWithTheirShadows) {
    GameWorld g;
    BootAndSettle(g);
    engine::Node* body = Body(g);
    EXPECT_NEAR(glm::distance(body->position(), stage::Layout().warriorFeet), 0.f, 1e-4f);
    // Equal heights mean the shadow has found the island under the feet and not the ground plane,
    // which lies more than 20 units lower.
    EXPECT_FLOAT_EQ(ShadowOf(body)->groundY, stage::Layout().warriorFeet.y);

    const engine::Vec3 warrior = g.gm()->warrilor->GetTargetPoint();
    for (auto& member : g.world->Find("Enemys_Location")->children()) {
        SCOPED_TRACE(member->name);
        engine::Node* figure = member->GetChild(0);
        ASSERT_NE(figure, nullptr);
        EXPECT_FLOAT_EQ(ShadowOf(figure)->groundY, stage::Layout().squadPosition.y) << "on the squad's island";
        engine::Vec3 toWarrior = warrior - figure->position();
        // Only the heading counts, so the height difference is dropped before normalizing. A dot
        // product above 0.9 allows about 25 degrees off the exact direction.
        toWarrior.y = 0.f;
        EXPECT_GT(glm::dot(figure->forward(), glm::normalize(toWarrior)), 0.9f) << "facing the warrior";
    }
}

TEST(PlaySceneLook, TheWonLevelsRunCrossesTheBridgeToTheNextIslandWithTheCameraFollowing) {
    GameWorld g;
    BootAndSettle(g);
    engine::Node* body = Body(g);
    engine::Node* camera = g.world->Find("Main Camera");
    // Setting the phase by hand skips the throw and goes straight to the ending.
    g.gm()->gp = GamePhase::GameOver;  // the thrown shield has done its work
    g.Run(0.8);                        // the squad goes; the run starts
    g.Frames(1);
    EXPECT_NEAR(g.gm()->warrilor->node().position().z, stage::Layout().warriorFeet.z, 1e-4f)
        << "the run's start puts him where he stood";
    for (int frame = 0; frame < 160; ++frame) {  // 3.2 s: the whole run, frame by frame
        g.Frames(1);
        // Checked on each frame, since a gap between an island and the bridge would show only
        // while he is over it; the end position alone would not reveal it. The assert stops at the
        // first bad frame and prints its z.
        ASSERT_FLOAT_EQ(ShadowOf(body)->groundY, stage::Layout().warriorFeet.y)
            << "ground under his feet all the way, at z " << body->position().z;
    }
    const engine::Vec3 end = body->position();
    // Looser along z, the direction of the run, than across it or in height, where he must not
    // drift.
    EXPECT_NEAR(end.z, stage::NextIsland().z, 0.1f);
    EXPECT_NEAR(end.x, stage::NextIsland().x, 1e-4f);
    EXPECT_NEAR(end.y, stage::NextIsland().y, 1e-4f);
    EXPECT_GT(body->forward().z, 0.99f) << "he ran facing +z";
    EXPECT_FLOAT_EQ(ShadowOf(body)->groundY, stage::NextIsland().y);
    EXPECT_GT(camera->position().z, stage::Layout().camera.position.z) << "after its pull-back the camera followed him";
}

TEST(PlaySceneLook, TheCelebrationsFireworksBurstInColourOnceSwitchedOn) {
    GameWorld g;
    BootAndSettle(g);
    engine::Node* effects = g.gm()->celebrationFx.get();
    ASSERT_EQ(effects->childCount(), 3);
    g.gm()->gp = GamePhase::GameOver;
    // 0.8 s until the run starts, then 1.2 s of it: past the first firework's moment at one
    // second, yet before the last one's, which must still be inactive below.
    g.Run(0.8 + 1.2);  // the first firework goes off at the end of the run's first second
    auto* first = effects->GetChild(0)->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(effects->GetChild(0)->activeSelf());
    EXPECT_GT(first->particleCount(), 20);
    const engine::Vec4 spark = first->particleBuffer().front().color;
    // Equal red, green and blue would be a grey; one differing channel is enough to count as
    // colour.
    EXPECT_FALSE(spark.x == spark.y && spark.y == spark.z) << "coloured sparks, not white or grey";
    EXPECT_FALSE(effects->GetChild(2)->activeSelf()) << "the last one comes later";
    EXPECT_NE(first->randomSeed, 0u) << "its draws leave the world's own random alone";
}

TEST(PlaySceneLook, EachSquadTemplateHasTheLayoutTheSquadExpects) {
    GameWorld g;
    g.Boot();
    engine::Node* holder = g.world->CreateNode("Holder");
    float archerHeight = 0.f;
    // Types count from 1, and the number is part of the template's name, so every type up to
    // kTypes needs a template called Enemys_ and its number.
    for (int type = 1; type <= EnemyBuilder::kTypes; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        engine::Node* member = g.world->Instantiate("EnemyPrefab/Enemys_" + std::to_string(type), holder);
        ASSERT_NE(member, nullptr);
        EXPECT_FALSE(member->activeSelf()) << "inactive until placed";
        // The children are found by position, so their order is fixed: 0 the body, 1 the holder of
        // the launcher, 2 the hit effect. Reordering them in the builder breaks the lookups below.
        ASSERT_EQ(member->childCount(), 3);
        EXPECT_EQ(member->localRotation, engine::IdentityQuat()) << "runners move the way they face";
        EXPECT_EQ(member->layer, 10);
        auto* rigidbody = member->GetComponent<engine::Rigidbody>();
        ASSERT_NE(rigidbody, nullptr) << "the body's trigger reports the root";
        // Kinematic, so physics forces do not push the member about.
        EXPECT_TRUE(rigidbody->isKinematic);

        engine::Node* body = member->GetChild(0);
        EXPECT_EQ(body->localPosition, engine::Vec3(0.f));
        EXPECT_EQ(body->layer, 10);
        ASSERT_NE(body->GetComponent<engine::Animator>(), nullptr);
        auto* trigger = body->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        for (const char* part : {"Rig/LegL", "Rig/LegR", "Rig/Upper", "Rig/Upper/ArmL", "Rig/Upper/ArmR"}) {
            SCOPED_TRACE(part);
            ASSERT_NE(body->Find(part), nullptr);
            auto* renderer = body->Find(part)->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(renderer && renderer->mesh);
            // A plain box has 12 triangles, so a bare box does not pass for a body part.
            EXPECT_GT(renderer->mesh->triangleCount(), 30);
        }
        engine::Node* upper = body->Find("Rig/Upper");
        // Top of the upper body in the member's units: its offset plus the top of its mesh, times
        // the body's scale. With an offset of 1.0, a mesh top of 0.8 and a scale of 1.2 this gives
        // 2.16. The scale must be included, or a captain enlarged only by scale would measure no
        // taller.
        const float height =
            (upper->localPosition.y + upper->GetComponent<engine::MeshRenderer>()->mesh->boundsMax().y) *
            body->localScale.y;
        // Type 1 comes first in the loop, so the archer's height is known before any captain is
        // compared with it. In another order the comparison would be against 0 and prove nothing.
        if (type == 1) archerHeight = height;
        if (EnemyBuilder::IsCaptain(type)) {
            EXPECT_GT(height, archerHeight * 1.15f) << "captains are taller (plume included)";
        }

        ASSERT_GT(member->GetChild(1)->childCount(), 0);
        engine::Node* launcher = member->GetChild(1)->GetChild(0);
        EXPECT_NE(launcher->GetComponent<engine::ClipPlayer>(), nullptr);
        EXPECT_NE(launcher->Find("paotai_2"), nullptr);
        EXPECT_FALSE(member->GetChild(2)->activeSelf()) << "the hit effect waits for the shield";
        // The argument true makes the search include inactive nodes; the effect was just found
        // inactive.
        EXPECT_NE(member->GetChild(2)->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
    }
    // The loop trusts IsCaptain to pick the types it measures, so an answer of false for all of
    // them would skip the height check unnoticed. These fixed answers rule that out.
    EXPECT_TRUE(EnemyBuilder::IsCaptain(3));
    EXPECT_FALSE(EnemyBuilder::IsCaptain(1));
    EXPECT_TRUE(EnemyBuilder::IsHeavy(2));
    EXPECT_FALSE(EnemyBuilder::IsHeavy(1));
}

TEST(PlaySceneLook, TheOverviewFramesTheWarriorLowAndTheWholeSquad) {
    GameWorld g;
    BootAndSettle(g);
    engine::Node* god = g.world->Find("godCameraPos");
    ASSERT_NE(god, nullptr);
    ASSERT_GT(god->childCount(), 0);
    engine::Camera* camera = MainCamera(g);
    // The camera is moved by hand and no frame runs before the projections, so the game cannot
    // move it back in between.
    camera->node().SetPosition(god->GetChild(0)->position());
    camera->node().SetRotation(god->GetChild(0)->rotation());
    const auto warrior = camera->WorldToScreenPoint(Body(g)->position() + engine::Vec3(0.f, 1.1f, 0.f));
    ASSERT_TRUE(warrior);
    EXPECT_GT(warrior->y, 0.f);
    // Below 384 of the 960 pixels.
    EXPECT_LT(warrior->y, kHeight * 0.4f) << "low on the screen";
    for (auto& member : g.world->Find("Enemys_Location")->children()) {
        SCOPED_TRACE(member->name);
        const auto head = camera->WorldToScreenPoint(member->position() + engine::Vec3(0.f, 1.8f, 0.f));
        ASSERT_TRUE(head);
        EXPECT_GT(head->x, 0.f);
        EXPECT_LT(head->x, kWidth);
        EXPECT_GT(head->y, warrior->y + 150.f);
        EXPECT_LT(head->y, kHeight);
    }
}

TEST(PlaySceneLook, EachTourStationLooksAtItsFigureOfTheSetPiece) {
    GameWorld g;
    BootAndSettle(g);
    GameManager* gm = g.gm();
    // Stations and figures are paired by index: station i looks at child i of enemyParent, so the
    // two parents need equally many children in the same order.
    ASSERT_EQ(gm->enemyCameraParent->childCount(), gm->enemyParent->childCount());
    engine::Camera* camera = MainCamera(g);
    for (int i = 0; i < gm->enemyParent->childCount(); ++i) {
        SCOPED_TRACE("station " + std::to_string(i));
        engine::Node* figure = gm->enemyParent->GetChild(i)->Find("Figure");
        ASSERT_NE(figure, nullptr);
        camera->node().SetPosition(gm->GetEnemyRelativePosition(i));
        camera->node().SetEulerAngles(gm->GetEnemyRelativeRotation(i));
        // Chest height is taken as 0.95 units above the feet.
        const auto chest = camera->WorldToScreenPoint(figure->position() + engine::Vec3(0.f, 0.95f, 0.f));
        const auto feet = camera->WorldToScreenPoint(figure->position());
        ASSERT_TRUE(chest && feet);
        // The chest may lie 108 pixels either side of the centre, x from 162 to 378, and 144 above
        // or below it, y from 336 to 624.
        EXPECT_NEAR(chest->x, kWidth / 2.f, kWidth * 0.2f);
        EXPECT_NEAR(chest->y, kHeight / 2.f, kHeight * 0.15f);
        // At least 76.8 pixels from feet to chest; a station moved too far back fails here even
        // when its aim is right.
        EXPECT_GT(chest->y - feet->y, kHeight * 0.08f) << "close enough that the fall reads";
        EXPECT_LT(glm::distance(camera->node().position(), figure->position()), 6.f);
    }
}
