// A move event of the throw line allocates nothing once the line has been drawn at its longest: the path,
// its ray casts, the chain, the dots and the particle buffer all reuse what they grew to.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/throw/ThrowTestKit.h"
#include "tests/support/AllocationCount.h"

using throwkit::kCentreX;
using throwkit::ThrowWorld;

TEST(ThrowLineAllocation, AMoveEventAllocatesNothingOnceTheLineHasBeenDrawnAtItsLongest) {
    ThrowWorld c;
    c.BootToThrow(1);
    // Shapes on the squad's layer, one behind the line and one ahead on the right: aims past 31 degrees
    // bounce between them several times.
    const engine::Vec3 walls[][2] = {{{0.f, 0.f, -5.f}, {200.f, 4.f, 0.2f}}, {{10.f, 0.f, 5.f}, {14.f, 4.f, 0.2f}}};
    for (const auto& w : walls) {
        engine::Node* wall = c.g.world->CreateNode("Wall");
        wall->layer = 10;
        wall->SetPosition(c.line()->Origin() + w[0]);
        wall->AddComponent<engine::BoxCollider>(w[1])->isTrigger = true;
    }
    c.Press(kCentreX);
    DrawLine* line = c.line();
    ASSERT_TRUE(line->isOperate);

    // A sweep from -60 to 60 degrees and back: chains, bounces and misses.
    auto sweep = [line] {
        float x = kCentreX;
        for (int i = 0; i < 60; ++i) line->ControlMove({x -= 4.f, 300.f});
        for (int i = 0; i < 120; ++i) line->ControlMove({x += 4.f, 300.f});
        for (int i = 0; i < 60; ++i) line->ControlMove({x -= 4.f, 300.f});
        line->ControlMove({x, 310.f});
    };
    sweep();
    size_t longest = 0;
    for (int a = -60; a <= 60; ++a) {
        ThrowPath p;
        line->TracePath(static_cast<float>(a), p);
        longest = std::max(longest, p.finishList.size());
    }
    ASSERT_GT(longest, 4u) << "some aims bounce several times";
    testsupport::CountAllocations count;
    sweep();
    EXPECT_EQ(count.count(), 0);
    EXPECT_FLOAT_EQ(line->angle, 0.f);
}
