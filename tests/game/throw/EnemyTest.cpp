// The set piece's figures in a booted play scene: hidden for a level at random, their platforms in the
// level's land, and their fall when the enemy tour strikes them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/content/Palette.h"
#include "game/core/GameManager.h"
#include "game/throw/Enemy.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

std::vector<Enemy*> Figures(GameWorld& g) {
    std::vector<Enemy*> out;
    for (auto& child : g.gm()->enemyParent->children()) out.push_back(child->GetComponent<Enemy>());
    return out;
}

// Makes `e` hidden or shown for the level, as its first frame would.
void Decide(Enemy* e, bool hide) {
    // Sets the flag and the visibility together, so that they agree as they do after a real draw.
    // Call it after the first frames: the random choice made there would otherwise replace it.
    e->hide = hide;
    e->enemyAni->node().SetActive(!hide);
}

std::vector<nlohmann::json> HitSounds(GameWorld& g) {
    // Collects from the boot on, so the count adds up over strikes.
    std::vector<nlohmann::json> out;
    for (auto& e : g.world->trace().Of("sound"))
        if (e.fields["clip"] == "hitEnemy") out.push_back(e.fields);
    return out;
}

}  // namespace

TEST(SetPiece, AboutThreeFiguresInTenAreHiddenAndTheOthersStand) {
    int hidden = 0, figures = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        GameWorld g;
        // Seeded before the boot, ahead of the draws: the same forty seeds give the same total at
        // each run.
        g.world->random().Seed(seed);
        g.Boot();
        g.Frames(2);
        for (Enemy* e : Figures(g)) {
            ++figures;
            hidden += e->hide ? 1 : 0;
            EXPECT_EQ(e->enemyAni->node().activeSelf(), !e->hide);
        }
    }
    EXPECT_EQ(figures, 120);
    // Three figures in 40 worlds make 120, with 36 hidden expected at three in ten; the bounds let
    // 25 to 47 through.
    EXPECT_GT(hidden, 120 * 0.2);
    EXPECT_LT(hidden, 120 * 0.4);
}

TEST(SetPiece, APlatformTakesTheMaterialOfTheLevelsLandAfterThreeTenthsOfASecond) {
    struct Case {
        int land;
        engine::Vec4 color;
    };
    for (const Case& c : {Case{0, palette::kGrass}, Case{1, palette::kSand}}) {
        // the first packaged level on that land
        const int level = testkit::FirstLevelWhere([&](const nlohmann::json& l) { return l["landId"] == c.land; });
        ASSERT_GT(level, 0) << "no level on land " << c.land;
        SCOPED_TRACE("level " + std::to_string(level));
        GameWorld g;
        // The level is read from the preferences, so it is stored before the boot.
        g.prefs().SetInt("Level", level);
        g.Boot();
        g.Frames(15);  // 0.3 s counts from the first frame's Start, one frame on
        for (Enemy* e : Figures(g)) ASSERT_EQ(e->pingtaiMat.size(), 2u) << "one material per land used";
        const engine::MeshRenderer* top = Figures(g)[0]->pingtai->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(Figures(g)[0]->pingtai->name, "pingtai");
        // Taken at 0.30 s, just before the change; two frames later the clock stands at 0.34 s.
        const engine::Material* before = top->drawnMaterial();
        g.Frames(2);
        for (Enemy* e : Figures(g)) {
            const engine::MeshRenderer* r = e->pingtai->GetComponent<engine::MeshRenderer>();
            // Compares pointers: the platform draws the listed material itself, and the land's id
            // is the index into the list.
            EXPECT_EQ(r->drawnMaterial(), e->pingtaiMat[static_cast<size_t>(c.land)].get());
            EXPECT_EQ(r->drawnMaterial()->color, c.color);
        }
        // Only land 1 must show a change here; on land 0 a platform that wore that material from
        // the start passes too.
        if (c.land == 1) {
            EXPECT_NE(top->drawnMaterial(), before) << "changed at 0.3 s, not before";
        }
    }
}

TEST(SetPiece, ALandWithoutAPlatformMaterialLeavesThePlatformAsItWas) {
    GameWorld g;
    // Record 0 is level 1, the one booted when no level is stored. The list holds two materials,
    // so land 4 lies past its end.
    g.UseData([](nlohmann::json& d) { d["levels"][0]["landId"] = 4; });
    g.Boot();
    g.Frames(2);
    Enemy* e = Figures(g)[0];
    const engine::Material* before = e->pingtai->GetComponent<engine::MeshRenderer>()->drawnMaterial();
    g.Run(0.5);
    EXPECT_EQ(e->pingtai->GetComponent<engine::MeshRenderer>()->drawnMaterial(), before);
}

TEST(SetPiece, AHiddenFigureOnlyPlaysTheHitSound) {
    GameWorld g;
    g.Boot();
    g.Frames(2);
    Enemy* e = Figures(g)[0];
    Decide(e, true);
    e->StartRoutine(e->EnemyDead());
    // No frame has run since the start: the sound is requested at once and its 0.3 s wait is
    // handed over as a delay.
    ASSERT_EQ(HitSounds(g).size(), 1u);
    EXPECT_FLOAT_EQ(HitSounds(g)[0]["delay"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(HitSounds(g)[0]["volume"].get<float>(), 1.f);
    g.Run(1.0);
    EXPECT_FALSE(e->dropShield->activeSelf());
    EXPECT_FALSE(e->enemyDeadFx->activeSelf());
    EXPECT_FALSE(e->enemyAni->IsTriggerSet("EnemyDead"));
    EXPECT_EQ(e->enemyAni->currentStateName(0), "idle");
}

TEST(SetPiece, AShownFigureIsStruckThenFallsHalfASecondLaterAndFallsAgainWhenStruckAgain) {
    GameWorld g;
    g.Boot();
    g.Frames(2);
    Enemy* e = Figures(g)[1];
    Decide(e, false);
    e->enemyAni->SetEnabled(false);  // the routine switches the figure's animator on
    // At speed 0 the fall would stand still, so the routine has to set the speed back to 1.
    e->enemyAni->speed = 0.f;
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE("strike " + std::to_string(strike));
        e->StartRoutine(e->EnemyDead());
        EXPECT_TRUE(e->dropShield->activeSelf()) << "the shield shows while the figure is struck";
        // 0.48 s and then 0.04 s bracket the half second: the shield still shows before it and is
        // gone after it.
        g.Run(0.48);
        EXPECT_TRUE(e->dropShield->activeSelf());
        g.Run(0.04);
        EXPECT_FALSE(e->dropShield->activeSelf());
        EXPECT_TRUE(e->enemyDeadFx->activeSelf());
        EXPECT_TRUE(e->enemyAni->enabled());
        EXPECT_FLOAT_EQ(e->enemyAni->speed, 1.f);
        g.Run(0.1);
        EXPECT_EQ(e->enemyAni->currentStateName(0), "EnemyDead");
        // Some 0.12 s into the fall. On the second strike, a state not restarted would still be
        // near its end.
        EXPECT_LT(e->enemyAni->currentNormalizedTime(0), 0.3f) << "the fall starts from the feet each time";
        EXPECT_GT(e->enemyDeadFx->GetComponentInChildren<engine::ParticleSystem>()->particleCount(), 0);
        g.Run(0.8);
        const engine::Node* rig = e->enemyAni->node().Find("Rig");
        // A dot product under 0.2 puts the rig's up more than 78 degrees from vertical.
        EXPECT_LT(glm::dot(rig->up(), engine::Up()), 0.2f) << "lying on its back";
        g.Run(0.2);
    }
    EXPECT_EQ(HitSounds(g).size(), 2u);
}

TEST(SetPiece, WithoutASoundManagerTheFigureStillFalls) {
    GameWorld g;
    g.Boot();
    g.Frames(2);
    g.world->Destroy(&AudioManager::instance->node());
    // A frame passes before instance is checked for null; the routine then meets no manager when
    // it starts.
    g.Frames(1);
    ASSERT_EQ(AudioManager::instance, nullptr);
    Enemy* e = Figures(g)[2];
    Decide(e, false);
    e->StartRoutine(e->EnemyDead());
    g.Run(0.6);
    EXPECT_TRUE(e->enemyDeadFx->activeSelf());
    EXPECT_TRUE(HitSounds(g).empty());
}
