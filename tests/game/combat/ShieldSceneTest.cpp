// The fight as the player plays it: a drag that follows the arrows blocks them all, at any speed and frame
// rate; the one that finds the shield elsewhere kills him with the death of its direction.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/combat/CombatTestKit.h"

using combatkit::CombatWorld;
using combatkit::kCentreX;

namespace {

// The drag from the centre that turns the shield to cover `angle` from the rest in the middle.
float DragFor(float angle) { return angle / 180.f * 400.f; }

// Frames of `dt` until the projectile named `name` has struck something (at most `seconds`).
void RunUntilHit(CombatWorld& c, const std::string& name, float dt, double seconds = 3.0) {
    for (int i = 0; i < seconds / dt && c.HitsOf(name).empty(); ++i) c.g.Frames(1, dt);
}

}  // namespace

TEST(ShieldScene, NoArrowPassesThroughTheShieldAtAnySpeedOrFrameRate) {
    const float speeds[] = {5.f, 11.f, 30.f, 80.f, 200.f};
    const float frames[] = {1.f / 120.f, 1.f / 60.f, 1.f / 30.f, 0.1f, 0.25f};  // 0.25 counts as the longest, 0.1
    const float angles[] = {-60.f, 0.f, 60.f, -85.f, 85.f};
    int i = 0;
    for (float speed : speeds)
        for (float dt : frames) {
            const float angle = angles[i++ % 5];
            SCOPED_TRACE("speed " + std::to_string(speed) + ", frame " + std::to_string(dt) + " s, angle " +
                         std::to_string(angle));
            CombatWorld c;
            c.BootAndPlay();
            c.DragAndHold(DragFor(angle));
            Projectile* p = c.ShootArrow(angle, 3.f, speed);
            const std::string name = p->node().name;
            RunUntilHit(c, name, dt);
            const auto hits = c.HitsOf(name);
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front(), "shield");
            c.g.Frames(20, dt);
            for (const std::string& target : c.HitsOf(name)) EXPECT_NE(target, "body");
            EXPECT_FALSE(c.body()->isDie);
        }
}

TEST(ShieldScene, AShieldSwungIntoThePathInTheLastFrameStillBlocks) {
    for (float speed : {8.f, 40.f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        CombatWorld c;
        c.BootAndPlay();
        c.DragAndHold(DragFor(-60.f));  // on the other side
        Projectile* p = c.ShootArrow(60.f, 0.5f, speed);
        const engine::Vec3 aim = c.aim();
        // Until the arrow's head is a step from the shield's circle, then one frame swings the shield over.
        const float step = speed * 0.02f;
        for (int i = 0; i < 200 && glm::distance(p->node().position(), aim) > 0.85f + 0.08f + step; ++i) c.g.Frames(1);
        c.MoveTo(kCentreX + DragFor(60.f));
        RunUntilHit(c, p->node().name, 0.02f);
        EXPECT_EQ(c.HitsOf(p->node().name).front(), "shield");
        EXPECT_FALSE(c.body()->isDie);
    }
}

// The scene the player plays: arrows from his left, from above and from his right, each met by a drag that
// follows it; then one from his left while the shield is still on his right, which kills him.
TEST(ShieldScene, ADragThatFollowsTheArrowsBlocksThemAndTheOneItMissesKills) {
    CombatWorld c;
    c.g.prefs().SetInt("first_death", 0);
    c.BootAndPlay();

    struct Shot {
        float angle;
        float drag;  // from the rest the previous drag left
    };
    const Shot shots[] = {{-60.f, DragFor(-60.f)}, {0.f, DragFor(60.f)}, {60.f, DragFor(60.f)}};
    for (const Shot& s : shots) {
        SCOPED_TRACE("angle " + std::to_string(s.angle));
        Projectile* p = c.ShootArrow(s.angle, 3.f, 9.f, 0.4f);
        c.Press(kCentreX);
        for (float f = 0.25f; f <= 1.f; f += 0.25f) c.MoveTo(kCentreX + s.drag * f);  // the finger slides over
        RunUntilHit(c, p->node().name, 0.02f);
        c.Release();
        EXPECT_NEAR(c.gm()->prevShieldAniNormalizedTime, 0.5f + s.angle / 180.f, 1e-4f);
        EXPECT_EQ(c.HitsOf(p->node().name), (std::vector<std::string>{"shield"}));
        EXPECT_FALSE(c.body()->isDie);
        c.g.Run(0.5);
    }
    EXPECT_EQ(c.Count("spawn"), 3);
    EXPECT_EQ(c.Count("death"), 0);

    Projectile* last = c.ShootArrow(-45.f, 3.f, 9.f, 0.2f);  // the shield still covers his right
    RunUntilHit(c, last->node().name, 0.02f);
    EXPECT_EQ(c.HitsOf(last->node().name), (std::vector<std::string>{"body"}));
    ASSERT_EQ(c.Count("death"), 1);
    EXPECT_EQ(c.Events("death")[0].fields["direction"], "right") << "struck from his left, he falls to his right";
    EXPECT_EQ(c.gm()->gp, GamePhase::Start);
    c.Press(kCentreX);  // a dead warrior's shield no longer turns
    c.MoveTo(kCentreX - 200.f);
    EXPECT_NEAR(c.gm()->curShieldAniNormalizedTime, 5.f / 6.f, 1e-4f);
}
