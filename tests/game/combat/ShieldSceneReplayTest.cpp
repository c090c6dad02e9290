// The fight from a recorded input file, as a bug report or a player's session would come: one level of
// fixtures/shield_scene.json sends arrows from -60, 0 and +60 degrees, then one from -45 while the shield
// still covers +60. The recording (fixtures/shield_scene_input.jsonl, made by the autoplay bot, which let
// the last arrow through) holds a drag that follows the first three; replayed through the program's own
// headless loop, they are blocked, and the fourth kills the warrior, who falls away from it.
//
// To record it again: bulwark --headless --autoplay 1 --seed 4 --bot-miss 0.5 --dt 0.0333333 --frames 530
//   --data fixtures/shield_scene.json --record fixtures/shield_scene_input.jsonl --data-dir SOME_NEW_FOLDER
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/platform/Device.h"
#include "tests/game/GameTestKit.h"

namespace {

const std::string kFixtures = SHIELD_FIXTURES;

TEST(ShieldSceneReplay, ADragThatFollowsTheArrowsBlocksThemAndTheOneItDoesNotFollowKills) {
    app::FrameInput replay;
    ASSERT_TRUE(replay.LoadReplay(kFixtures + "/shield_scene_input.jsonl"));
    testkit::GameWorld g;
    g.dataFile = kFixtures + "/shield_scene.json";
    g.world->random().Seed(*replay.replaySeed());
    app::AddEngineServices(*g.world, false);
    g.BootToStartUp();  // as the program starts: the recording's first frame is the start-up scene's
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::RunHeadless(*g.world, options, &replay), 0);
    ASSERT_TRUE(replay.replayOver());

    std::vector<float> angles;
    for (const engine::TraceEvent& e : g.world->trace().Of("spawn")) angles.push_back(e.fields["angle"]);
    EXPECT_EQ(angles, (std::vector<float>{-60.f, 0.f, 60.f, -45.f}));
    std::vector<std::string> hits;
    for (const engine::TraceEvent& e : g.world->trace().Of("hit"))
        hits.push_back(e.fields["target"].get<std::string>() + (e.fields["block"] == true ? " blocks" : ""));
    EXPECT_EQ(hits, (std::vector<std::string>{"shield blocks", "shield blocks", "shield blocks", "body"}));
    const auto deaths = g.world->trace().Of("death");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].fields["direction"], "right") << "struck from his left, he falls to his right";
    EXPECT_EQ(g.Phases().back(), "Start") << "the death's wait before the revive offer";
    g.world->Shutdown();
    engine::Device::SetClock(nullptr);
}

}  // namespace
