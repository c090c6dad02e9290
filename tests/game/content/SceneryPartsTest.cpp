// The small parts of the scenery on their own: an island's footprint, a figure's shadow on it, and the
// clouds' drift.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Drift.h"
#include "game/content/FigureShadow.h"
#include "game/content/Island.h"
#include "game/content/IslandBuilder.h"

namespace {

// Sets what these tests depend on, the place and the half-sizes along x and z. The other fields of
// the look keep their defaults.
IslandLook Look(const char* name, engine::Vec3 top, engine::Vec2 radius) {
    IslandLook look;
    look.name = name;
    look.top = top;
    look.radius = radius;
    return look;
}

}  // namespace

TEST(SceneryParts, AnIslandIsGroundOnlyForFeetOverItsTopAndNotBelowIt) {
    engine::World w;
    // The top is centred on x 10, z 20 at height 5 and reaches 3 along x and 2 along z. The corner
    // case at 12, 21.5 is 2 and 1.5 away, within both reaches taken singly, so a plain rectangle
    // test would wrongly accept it.
    Island* island = IslandBuilder::Build(w, Look("Test", {10.f, 5.f, 20.f}, {3.f, 2.f}));
    struct Case {
        engine::Vec3 feet;
        bool ground;
    };
    const Case cases[] = {
        {{10.f, 5.f, 20.f}, true},    // the centre
        {{12.5f, 5.f, 20.f}, true},   // inside along x
        {{10.f, 5.f, 21.7f}, true},   // inside along z
        {{10.f, 5.f, 22.5f}, false},  // past the short side
        {{13.5f, 5.f, 20.f}, false},  // past the long side
        {{12.f, 5.f, 21.5f}, false},  // past the rounded corner
        {{10.f, 9.f, 20.f}, true},    // high above it: still its ground
        {{10.f, 4.9f, 20.f}, true},   // feet sunk into the grass
        {{10.f, 3.f, 20.f}, false},   // well below its top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feet.x << ", " << c.feet.y << ", " << c.feet.z);
        auto top = island->GroundBelow(c.feet);
        ASSERT_EQ(top.has_value(), c.ground);
        if (top) {
            // The answer is the height of the island's top, whatever the height of the feet: feet
            // at 9 and at 4.9 both get 5.
            EXPECT_FLOAT_EQ(*top, 5.f);
        }
    }
    EXPECT_NE(island->node().Find("Top"), nullptr);
    EXPECT_NE(island->node().Find("Rock"), nullptr);
}

TEST(SceneryParts, AShadowFallsOnTheHighestIslandBelowTheFeet) {
    engine::World w;
    IslandBuilder::Build(w, Look("Low", {0.f, 2.f, 0.f}, {4.f, 4.f}));
    // The small island stands above the middle of the large one, so a point near the origin is
    // over both and the choice between them is tested.
    IslandBuilder::Build(w, Look("High", {0.f, 6.f, 0.f}, {1.f, 1.f}));
    engine::Node* figure = w.CreateNode("Figure");
    auto* shadow = figure->AddComponent<FigureShadow>();
    struct Case {
        engine::Vec3 feet;
        float ground;
    };
    // At x 0 and height 6 both tops qualify and the higher, 6, wins. At x 2.5 the point is past
    // the small island's reach of 1, leaving 2. At height 3 the small island's top is above the
    // feet, so 2 again.
    for (const Case& c : {Case{{0.f, 6.f, 0.f}, 6.f}, Case{{2.5f, 6.f, 0.f}, 2.f}, Case{{0.f, 3.f, 0.f}, 2.f}}) {
        figure->SetPosition(c.feet);
        w.Frame(0.02f);
        EXPECT_FLOAT_EQ(shadow->groundY, c.ground) << c.feet.x << ", " << c.feet.y;
    }
    figure->SetPosition({9.f, 6.f, 0.f});
    w.Frame(0.02f);
    EXPECT_LT(shadow->groundY, -1000.f) << "over no island the shadow is out of sight";
}

TEST(SceneryParts, CloudsDriftInGameTimeAndComeBackFromTheOtherSide) {
    engine::World w;
    engine::Node* cloud = w.CreateNode("Cloud");
    cloud->localPosition = {9.f, 3.f, 4.f};
    auto* drift = cloud->AddComponent<Drift>();
    drift->speed = 2.f;
    drift->minX = -10.f;
    drift->maxX = 10.f;
    w.Frame(0.02f);  // Start
    // Read after the first frame, so the result doesn't depend on whether that frame already moved
    // the cloud.
    const float x0 = cloud->localPosition.x;
    // Fifty frames of 0.02 s at speed 2 move the cloud by 2. From about 9 it reaches 11, past the
    // limit, and the width of 20 is taken off: about -9.
    for (int i = 0; i < 50; ++i) w.Frame(0.02f);
    EXPECT_NEAR(cloud->localPosition.x, x0 + 2.f - 20.f, 1e-3f) << "passed +10 and came in at -10";
    EXPECT_EQ(cloud->localPosition.y, 3.f);
    w.time().timeScale = 0.f;
    for (int i = 0; i < 50; ++i) w.Frame(0.02f);
    // The same place as before the freeze, since x0 + 2 - 20 is x0 - 18.
    EXPECT_NEAR(cloud->localPosition.x, x0 - 18.f, 1e-3f) << "frozen time holds the clouds";
}
