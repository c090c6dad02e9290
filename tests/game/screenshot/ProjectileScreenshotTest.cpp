// The projectiles as a phone shows them, drawn for real (SDL's offscreen driver, software OpenGL) at 540 x 960:
// an arrow, a fire arrow and a watermelon falling through the sky above the squad. Each frame is drawn twice,
// with and without them, so that what changed is exactly what they put on the screen; that must stand out
// from the sky behind it: a shaft several pixels wide, a dark rim round it, a streak behind it, the fire
// arrow's glow. The pictures are kept beside the test (projectiles_*.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/content/ProjectileBuilder.h"
#include "game/data/SubWaveData.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testgl::Rgba;

constexpr float kArrowLength = 0.95f;  // from the tip (the root) back along the arrow's +x axis
constexpr float kSpeed = 4.f;          // a slow arrow of the first levels, the hardest to see move
constexpr float kSky = 12.9f;          // world height it starts from: the sky above the squad's island

int Luma(Rgba p) { return (299 * p.r + 587 * p.g + 114 * p.b) / 1000; }
int Distance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ProjectilePicture : public screenshot::DrawnTest {
protected:
    void SetUp() override {
        DrawnTest::SetUp();
        engine::World& w = *g.world;
        w.AddService<engine::PhysicsWorld>();
        w.GetOrAddService<engine::ParticleService>(w);
        ASSERT_NO_FATAL_FAILURE(Draw(w, w.AddService<engine::ui::UiSystem>(w)));
        g.Boot();
        g.Frames(40);
        g.gm()->GameStart();  // the start's captions leave; the waves' own first shots are seconds away
        g.Frames(2);
    }
    void TearDown() override {
        g.world->Shutdown();
        DrawnTest::TearDown();
        g.world.reset();
    }

    // Shoots `path` straight down from (x, kSky) in the warrior's plane, as an arrow from above flies.
    Projectile* Drop(const std::string& path, float x, bool fire = false) {
        ArrowSpawner* spawner = g.gm()->arrowSpawner.get();
        engine::Node* node = g.world->Instantiate(path, &spawner->node());
        auto* p = node->GetComponent<Projectile>();
        SubWaveData swd;
        swd.isFireArrow = fire ? 1 : 0;
        p->InitWithData(swd);
        node->SetPosition({x, kSky, Warrilor::OfScene()->GetTargetPoint().z});
        node->SetLocalEulerAngles({0.f, 0.f, 90.f});  // its -x axis, the way it flies, straight down
        spawner->StartRoutine(p->Shoot(0.f, kSpeed));
        return p;
    }
    // A world point in window pixels, y from the bottom.
    Vec2 OnScreen(Vec3 at) const {
        const std::optional<Vec3> p = engine::Camera::MainCamera(*g.world)->WorldToScreenPoint(at);
        return p ? Vec2(*p) : Vec2(-1.f);
    }
    // Draws the frame as it stands, with the projectiles and then without them (nothing moves in between).
    void Shoot(const std::vector<Projectile*>& shown, const std::string& name) {
        DrawNext();
        g.Frames(1);
        Keep("projectiles_" + name + ".png");
        with = pixels;
        for (Projectile* p : shown) p->node().SetActive(false);
        DrawNext();
        renderer->Render();
        Keep("projectiles_" + name + "_without.png");
        without = pixels;
        for (Projectile* p : shown) p->node().SetActive(true);
    }
    Rgba With(int x, int y) const { return testgl::At(with, kWidth, kHeight, x, y); }
    Rgba Without(int x, int y) const { return testgl::At(without, kWidth, kHeight, x, y); }
    bool Changed(int x, int y) const { return Distance(With(x, y), Without(x, y)) > 24; }

    // What a projectile put on the screen inside a box (window pixels, y from the bottom).
    struct Footprint {
        int pixels = 0;   // changed at all
        int darker = 0;   // much darker than the sky behind (a rim)
        int dark = 0;     // dark in itself (a rim round a dark green fruit)
        int orange = 0;   // the fire's glow
    };
    Footprint Measure(Vec2 lo, Vec2 hi) const {
        Footprint f;
        for (int y = std::max(0, int(lo.y)); y < std::min(kHeight, int(hi.y)); ++y)
            for (int x = std::max(0, int(lo.x)); x < std::min(kWidth, int(hi.x)); ++x) {
                if (!Changed(x, y)) continue;
                const Rgba now = With(x, y), sky = Without(x, y);
                ++f.pixels;
                f.darker += Luma(now) < Luma(sky) - 80;
                f.dark += Luma(now) < 70;
                f.orange += now.r > 230 && now.g > 110 && now.g < 225 && now.b < 150;
            }
        return f;
    }
    // The width of the shaft of an upright arrow: the changed pixels of a row, the median of its middle rows
    // (from 30 to 60 % of the way from the tip to the tail).
    int ShaftWidth(float x, float tipY, float tailY) const {
        std::vector<int> widths;
        const int from = int(tipY + 0.3f * (tailY - tipY)), to = int(tipY + 0.6f * (tailY - tipY));
        for (int y = from; y < to; ++y) {
            int n = 0;
            for (int dx = -20; dx <= 20; ++dx) n += Changed(int(x) + dx, y);
            widths.push_back(n);
        }
        if (widths.empty()) return 0;
        std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
        return widths[widths.size() / 2];
    }

    testkit::GameWorld g;
    std::vector<uint8_t> with, without;
};

}  // namespace

TEST_F(ProjectilePicture, ArrowsAndFruitStandOutFromTheSky) {
    const auto& arrows = ProjectileBuilder::ArrowTemplates();
    Projectile* arrow = Drop(arrows[0], -1.2f);
    Projectile* fire = Drop(arrows[1], 0.f, true);
    Projectile* melon = Drop(ProjectileBuilder::FruitTemplates()[0], 1.3f);
    g.Frames(12);  // a quarter of a second in flight: the streaks and trails have grown
    Shoot({arrow, fire, melon}, "in_flight");

    // The thin grey arrows these replace measured 4 pixels across, 205 pixels much darker than the sky (the fire
    // arrow 98), 56 drawn behind them; the fire arrow 408 orange ones; the watermelon 212 dark ones.
    struct Wanted {
        Projectile* arrow;
        int darker;
    };
    for (const Wanted& w : {Wanted{arrow, 900}, Wanted{fire, 500}}) {
        SCOPED_TRACE(w.arrow->Kind());
        const Vec2 tip = OnScreen(w.arrow->node().position());
        const Vec2 tail = OnScreen(w.arrow->node().TransformPoint({kArrowLength, 0.f, 0.f}));
        ASSERT_GT(tail.y, tip.y + 80.f) << "upright, and in the picture";
        EXPECT_GE(ShaftWidth(tip.x, tip.y, tail.y), 9) << "a shaft a glance can find";
        const Footprint body = Measure({tip.x - 20.f, tip.y}, {tip.x + 20.f, tail.y});
        EXPECT_GT(body.darker, w.darker) << "a dark rim against the light sky";
        const Footprint streak = Measure({tip.x - 12.f, tail.y + 4.f}, {tip.x + 12.f, tail.y + 50.f});
        EXPECT_GT(streak.pixels, 150) << "a streak behind it";
    }
    const Vec2 plainHead = OnScreen(arrow->node().position()), fireHead = OnScreen(fire->node().position());
    EXPECT_GT(Measure(fireHead - Vec2(40.f), fireHead + Vec2(40.f)).orange, 900) << "the fire arrow's head glows";
    EXPECT_LT(Measure(plainHead - Vec2(40.f), plainHead + Vec2(40.f)).orange, 60) << "the plain one's does not";

    const Vec2 centre = OnScreen(melon->node().position());
    const Footprint fruit = Measure(centre - Vec2(50.f), centre + Vec2(50.f));
    EXPECT_GT(fruit.pixels, 4000) << "the watermelon, its own size";
    EXPECT_GT(fruit.dark, 450) << "a dark rim round its green against the sky";
}
