// The packaged levels played by the autoplay bot as the program plays them, each from a fresh store that
// starts at it: a bot that steers at once blocks every projectile of every level and reaches the throw; a
// bot that never steers dies in every level that shoots, so none is won by holding the shield still.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "tests/game/GameTestKit.h"

namespace {

constexpr uint32_t kSeed = 1;

// One level played by the bot through the program's headless loop, read from the trace.
struct LevelRun {
    testkit::GameWorld g;
    std::unique_ptr<Bot> bot;
    app::FrameInput input;

    LevelRun(int level, BotOptions options) {
        g.world->random().Seed(kSeed);
        app::AddEngineServices(*g.world, false);
        g.prefs().SetInt("Level", level);
        options.seed = kSeed;
        options.levels = 1;
        bot = std::make_unique<Bot>(*g.world, options);
        BotSteps::InstallStandard(*bot);
        Bot* b = bot.get();
        input.DriveWith([b](engine::Input& in, float dt) { return b->Step(in, dt); });
        g.Boot();
        app::Options run;
        run.headless = true;
        EXPECT_EQ(app::RunHeadless(*g.world, run, &input), 0);
    }
    ~LevelRun() { g.world->Shutdown(); }

    int Count(const char* kind, bool (*match)(const nlohmann::json&) = nullptr) const {
        int n = 0;
        for (const engine::TraceEvent& e : g.world->trace().Of(kind)) n += !match || match(e.fields);
        return n;
    }
    bool Reached(const std::string& phase) const {
        for (const engine::TraceEvent& e : g.world->trace().Of("phase"))
            if (e.fields["phase"] == phase) return true;
        return false;
    }
};

bool Blocked(const nlohmann::json& f) { return f["target"] == "shield" && f["block"] == true; }
bool OnTheBody(const nlohmann::json& f) { return f["target"] == "body"; }

}  // namespace

TEST(PackagedLevels, ABotThatSteersAtOnceBlocksEveryProjectileOfEveryLevel) {
    const nlohmann::json levels = testkit::PackagedData()["levels"];
    for (size_t n = 1; n <= levels.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        LevelRun run(static_cast<int>(n), {});
        EXPECT_TRUE(run.Reached("ThrowShield"));
        EXPECT_EQ(run.Count("death"), 0);
        EXPECT_EQ(run.Count("hit", OnTheBody), 0);
        const int shot = run.Count("spawn");
        EXPECT_EQ(run.Count("hit", Blocked), shot) << "each one blocked, once, before the throw";
        if (levels[n - 1]["special"] == "Coins")
            EXPECT_EQ(shot, 0) << "a coin level shoots nothing";
        else
            EXPECT_GT(shot, 10);
    }
}

TEST(PackagedLevels, ABotThatNeverSteersDiesInEveryLevelThatShoots) {
    const nlohmann::json levels = testkit::PackagedData()["levels"];
    BotOptions still;
    still.missChance = 1.f;  // lets every projectile through: the shield stays where it rests
    for (size_t n = 1; n <= levels.size(); ++n) {
        if (levels[n - 1]["special"] == "Coins") continue;
        SCOPED_TRACE("level " + std::to_string(n));
        LevelRun run(static_cast<int>(n), still);
        EXPECT_GE(run.Count("death"), 1) << "the shield at rest lets the level's arrows through";
        EXPECT_FALSE(run.Reached("ThrowShield"));
    }
}
