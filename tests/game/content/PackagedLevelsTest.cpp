// The packaged levels as the player sees them: every squad member stands on the squad's island and in view,
// from the fight's camera and from the throw's overview, on a screen of 3:4, 9:16 and 9:19.5; the key enemy
// belongs to the squad and is a captain, the one figure with a plume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/Island.h"
#include "game/core/GameManager.h"
#include "game/throw/EnemyDatas.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

struct Screen {
    const char* name;
    engine::Vec2 size;
};
constexpr Screen kScreens[] = {{"3:4", {720.f, 960.f}}, {"9:16", {540.f, 960.f}}, {"9:19.5", {540.f, 1170.f}}};
constexpr float kMargin = 8.f;  // pixels a figure keeps from the screen's edge

// Whether the member's feet and the top of its head are on `camera`'s picture of every screen.
void ExpectInView(engine::Camera& camera, const engine::Node& member, float height, const char* view) {
    for (const Screen& s : kScreens) {
        camera.viewportSize = s.size;
        for (float up : {0.f, height}) {
            const auto p = camera.WorldToScreenPoint(member.position() + engine::Vec3(0.f, up, 0.f));
            ASSERT_TRUE(p) << view << " " << s.name;
            EXPECT_GT(p->x, kMargin) << view << " " << s.name;
            EXPECT_LT(p->x, s.size.x - kMargin) << view << " " << s.name;
            EXPECT_GT(p->y, kMargin) << view << " " << s.name;
            EXPECT_LT(p->y, s.size.y - kMargin) << view << " " << s.name;
        }
    }
}

}  // namespace

TEST(PackagedLevels, ThereAreThirtyLevelsAtLeast) { EXPECT_GE(testkit::PackagedLevelNumbers().size(), 30u); }

namespace {
class PackagedLevel : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(PackagedLevel, ItsSquadStandsOnItsIslandInViewAndItsKeyEnemyIsACaptain) {
    const nlohmann::json level = testkit::PackagedData()["levels"][GetParam() - 1];
    GameWorld g;
    g.prefs().SetInt("Level", GetParam());
    g.Boot();
    g.Frames(40);  // past the opening slide: the camera stands at its origin

    engine::Node* squad = g.world->Find("Enemys_Location");
    ASSERT_NE(squad, nullptr);
    ASSERT_EQ(squad->childCount(), static_cast<int>(level["enemys"].size()));
    EXPECT_GE(squad->childCount(), 3);
    EXPECT_LE(squad->childCount(), 12);
    engine::Node* islandNode = g.world->Find("SquadIsland");
    ASSERT_NE(islandNode, nullptr);
    const Island* island = islandNode->GetComponent<Island>();
    ASSERT_NE(island, nullptr);
    engine::Camera* camera = engine::Camera::MainCamera(*g.world);
    ASSERT_NE(camera, nullptr);
    const engine::Node* overview = g.world->Find("godCameraPos")->GetChild(0);

    int keys = 0;
    for (auto& member : squad->children()) {
        const EnemyDatas* e = member->GetComponent<EnemyDatas>();
        ASSERT_NE(e, nullptr);
        SCOPED_TRACE("enemy " + std::to_string(e->id));
        EXPECT_TRUE(island->GroundBelow(member->position())) << "on the squad's island";
        const float height = EnemyBuilder::kFigureHeight * EnemyBuilder::ScaleOf(e->type);
        const engine::Vec3 fightAt = camera->node().position();
        const engine::Quat fightTurn = camera->node().rotation();
        ExpectInView(*camera, *member, height, "fight");
        camera->node().SetPosition(overview->position());
        camera->node().SetRotation(overview->rotation());
        ExpectInView(*camera, *member, height, "overview");
        camera->node().SetPosition(fightAt);
        camera->node().SetRotation(fightTurn);
        if (e->id == level["point"]) {
            ++keys;
            EXPECT_TRUE(EnemyBuilder::IsCaptain(e->type)) << "the key enemy wears the plume";
        } else {
            EXPECT_FALSE(EnemyBuilder::IsCaptain(e->type)) << "one captain a squad: the key enemy";
        }
    }
    EXPECT_EQ(keys, 1) << "the key enemy stands in the squad";
}

INSTANTIATE_TEST_SUITE_P(Packaged, PackagedLevel, ::testing::ValuesIn(testkit::PackagedLevelNumbers()),
                         testkit::LevelTestName);
