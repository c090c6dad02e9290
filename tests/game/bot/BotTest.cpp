// The autoplay bot. Its aim and its finger on their own, then whole levels of the packaged game data played
// as the program plays them (the engine services, the headless loop, the bot feeding engine::Input), read
// from the trace: every arrow or fruit blocked, the throw reached, the run ended there for want of a throw
// step; a recorded bot run replayed without the bot is the same run, so the bot played through input alone.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <regex>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "game/bot/SteerStep.h"
#include "tests/game/GameTestKit.h"

namespace {

constexpr uint32_t kSeed = 1;

// [SECTION] a game as the program plays it

struct Autoplay {
    testkit::GameWorld g;
    std::unique_ptr<Bot> bot;
    app::FrameInput input;

    explicit Autoplay(BotOptions options = {}, int level = 1) {
        g.world->random().Seed(kSeed);
        app::AddEngineServices(*g.world, false);
        g.prefs().SetInt("Level", level);
        options.seed = kSeed;
        bot = std::make_unique<Bot>(*g.world, options);
        BotSteps::InstallStandard(*bot);
        Bot* b = bot.get();
        input.DriveWith([b](engine::Input& in, float dt) { return b->Step(in, dt); });
    }
    ~Autoplay() { g.world->Shutdown(); }
    /// Boots and plays until the bot ends the run; false when the program's loop fails.
    bool Run(const std::string& record = "") {
        g.Boot();
        if (!record.empty()) input.RecordTo(record, kSeed, false);
        app::Options options;
        options.headless = true;
        return app::RunHeadless(*g.world, options, &input) == 0;
    }
    int Count(const char* kind, const std::function<bool(const nlohmann::json&)>& match = {}) const {
        int n = 0;
        for (const engine::TraceEvent& e : g.world->trace().Of(kind)) n += !match || match(e.fields);
        return n;
    }
    bool Reached(const char* phase) const {
        return Count("phase", [phase](const nlohmann::json& f) { return f["phase"] == phase; }) > 0;
    }
};

auto Blocks = [](const nlohmann::json& f) { return f["target"] == "shield" && f["block"] == true; };

// [SECTION] the aim

TEST(BotAim, TheShieldPositionCoversTheAngleTheProjectileComesFrom) {
    const std::pair<float, float> cases[] = {{0.f, 0.5f},   {-90.f, 0.f},  {90.f, 1.f}, {-60.f, 1.f / 6.f},
                                             {45.f, 0.75f}, {-120.f, 0.f}, {135.f, 1.f}};
    for (auto [angle, position] : cases) EXPECT_NEAR(SteerStep::PositionFor(angle), position, 1e-6f) << angle;
}

TEST(BotAim, ItCoversTheFirstToArriveOfThoseComingThatItHasSeenLongEnough) {
    auto seen = [](int id, float distance, float speed, bool incoming, float seenFor = 1.f, float luck = 0.5f) {
        SeenProjectile p;
        p.id = id;
        p.distance = distance;
        p.velocity = {0.f, -speed, 0.f};
        p.incoming = incoming;
        p.incomingFor = seenFor;
        p.luck = luck;
        return p;
    };
    const std::vector<SeenProjectile> flying{
        seen(1, 10.f, 5.f, true),            // 1.8 s away
        seen(2, 13.f, 12.f, true),           // 1 s away: first to arrive
        seen(3, 2.f, 9.f, false),            // close, but bouncing away
        seen(4, 3.f, 10.f, true, 0.05f),     // 0.2 s away, seen for only 0.05 s
        seen(5, 4.f, 10.f, true, 1.f, 0.1f)  // 0.3 s away, unlucky
    };
    BotOptions eager;
    EXPECT_EQ(SteerStep::Target(flying, eager)->id, 4) << "no reaction time: the nearest in time";
    BotOptions human;
    human.reactionSeconds = 0.1f;
    human.missChance = 0.2f;
    EXPECT_EQ(SteerStep::Target(flying, human)->id, 2) << "not yet seen long enough, or let through";
    EXPECT_EQ(SteerStep::Target({seen(3, 2.f, 9.f, false)}, eager), nullptr);
    EXPECT_EQ(SteerStep::SecondsToShield(seen(1, 10.f, 5.f, false)), std::numeric_limits<float>::infinity());
}

// [SECTION] the finger

TEST(BotFinger, ATapIsAPressOnOneFrameAndItsReleaseOnTheNext) {
    engine::Input input;
    BotFinger finger;
    finger.BeginFrame(input);
    ASSERT_TRUE(finger.Tap(input, {540.f, 700.f}));
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    finger.BeginFrame(input);
    input.BeginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(finger.held());

    finger.Down(input, {500.f, 600.f});
    input.BeginFrame();
    finger.BeginFrame(input);
    finger.MoveTo(input, {620.f, 600.f});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(finger.start(), engine::Vec2(500.f, 600.f));
    EXPECT_FALSE(finger.Tap(input, {1.f, 1.f})) << "a held finger is lifted first";
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
}

// [SECTION] whole levels

TEST(BotPlay, EachLevelOfTheGameDataIsPlayedToTheThrowWithEveryProjectileBlocked) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Autoplay a({}, level);
        ASSERT_TRUE(a.Run());
        EXPECT_TRUE(a.Reached("Play"));
        EXPECT_TRUE(a.Reached("ThrowShield"));
        EXPECT_EQ(a.Count("death"), 0);
        const int shot = a.Count("spawn");
        EXPECT_GT(shot, 10);
        EXPECT_EQ(a.Count("hit", Blocks), shot) << "each one blocked, once";
        EXPECT_EQ(a.Count("hit", [](const nlohmann::json& f) { return f["target"] == "body"; }), 0);
        EXPECT_EQ(a.bot->endReason(), "no step plays the throw screen yet");
        const BotStats& s = a.bot->stats();
        EXPECT_EQ(s.played, 1);
        EXPECT_EQ(s.won, 0);
        EXPECT_EQ(s.deaths, 0);
        EXPECT_TRUE(std::regex_match(a.bot->Summary(),
                                     std::regex(R"(autoplay: played 1, won 0, deaths 0, coins 0, frames \d+)")))
            << a.bot->Summary();
    }
}

TEST(BotPlay, ARecordedBotRunReplaysWithoutTheBot) {
    // The game stamps the clock in its first frame, which the test kit's boot runs before the recording
    // starts: a still clock makes that stamp the one the recording's header carries.
    engine::Device::SetClock([] { return engine::LocalDateTimeAt(1766552400, 3600); });
    testsupport::TempFolder folder;
    const std::filesystem::path file = folder.path() / "bot.jsonl";
    std::vector<engine::TraceEvent> played;
    {
        Autoplay a;
        ASSERT_TRUE(a.Run(file.string()));
        ASSERT_TRUE(a.Reached("ThrowShield"));
        played = a.g.world->trace().events();
    }
    app::FrameInput replay;
    ASSERT_TRUE(replay.LoadReplay(file.string()));
    testkit::GameWorld g;
    g.world->random().Seed(*replay.replaySeed());
    app::AddEngineServices(*g.world, false);
    g.Boot();
    app::Options options;
    options.headless = true;
    ASSERT_EQ(app::RunHeadless(*g.world, options, &replay), 0);
    const std::vector<engine::TraceEvent>& again = g.world->trace().events();
    ASSERT_EQ(again.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i) + ": " + played[i].event + " " + played[i].fields.dump());
        EXPECT_EQ(again[i].event, played[i].event);
        EXPECT_EQ(again[i].frame, played[i].frame);
        EXPECT_EQ(again[i].fields, played[i].fields);
    }
    g.world->Shutdown();
    engine::Device::SetClock(nullptr);
}

// A bot that lets everything through (or reacts too late) dies, and stops at the revive offer, the first
// screen it has no step for.
TEST(BotPlay, ABotThatMissesDiesAndEndsAtTheReviveOffer) {
    BotOptions careless;
    careless.missChance = 1.f;
    BotOptions slow;
    slow.reactionSeconds = 5.f;
    for (const BotOptions& o : {careless, slow}) {
        Autoplay a(o);
        ASSERT_TRUE(a.Run());
        EXPECT_EQ(a.Count("death"), 1);
        EXPECT_EQ(a.bot->stats().deaths, 1);
        EXPECT_EQ(a.bot->screen(), BotScreen::Revive);
        EXPECT_EQ(a.bot->endReason(), "no step plays the revive screen yet");
        EXPECT_FALSE(a.Reached("ThrowShield"));
    }
}

}  // namespace
