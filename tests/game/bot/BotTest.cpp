// The autoplay bot. Its aim, its finger and its reading of the shop's figures on their own, then whole
// runs of the packaged game data played as the program plays them (the engine services, the headless loop,
// the bot feeding engine::Input), read from the trace and the store: every level won through every screen
// that follows it, the stored progress what the trace says was earned; a bot that cannot block plays the
// revive, the retries and the skip; a recorded bot run replayed without the bot is the same run, so the bot
// played through input alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>

#include "app/EngineServices.h"
#include "app/FrameInput.h"
#include "app/Run.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/Bot.h"
#include "game/bot/BotSteps.h"
#include "game/bot/ShopStep.h"
#include "game/bot/SteerStep.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/content/FeedbackSounds.h"
#include "game/content/GameSounds.h"
#include "game/content/SoundsAhead.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/bot/Autoplay.h"

namespace {

using bottest::Autoplay;
using bottest::Blocked;
using bottest::kSeed;
using bottest::Levels;
using bottest::OnTheBody;

auto Victory = [](const nlohmann::json& f) {
    return f["name"] == "result" && f["open"] == true && f["result"] == "victory";
};

// [SECTION] the progress the trace tells of

// The coins, the level, the owned goods and the unlock counters that the run's events account for, from a
// fresh store: the victories' rewards, the wheel's prizes, the shop's purchases, and the unlock panels as the
// unlock sequence of the game data fills them (the bot claims every goods whose bar is full).
struct Progress {
    int coins = 0;
    int level = 1;
    std::set<std::string> owned;  // ownership keys
    int curUnlockId = 1, unlockLevel = 0;
    float unlockProgress = 0.f;
};

std::string OwnedKey(const std::string& type, int typeId) {
    const GameData& gd = G::dc.gd;
    if (type == G::UNLOCK_TYPE_SHIELD) return "shield_index_" + gd.shieldDict.Get(typeId)->iconName;
    return "outfit_index_" + gd.skinDict.Get(typeId)->iconName;
}

// The unlock panel that opened: its target (passing over owned goods), its count, and the claim when full.
void UnlockPanel(Progress& p) {
    const GameData& gd = G::dc.gd;
    const UnlockGoods* target = nullptr;
    for (int order = p.curUnlockId; order <= static_cast<int>(gd.unlockGoodDict.size()) && !target; ++order)
        for (const UnlockGoods& goods : gd.unlockGoodDict)
            if (goods.unlockOrder == order && !p.owned.count(OwnedKey(goods.type, goods.typeId))) target = &goods;
    ASSERT_TRUE(target) << "the controller opens a panel only with a goods to work towards";
    p.curUnlockId = target->unlockOrder;
    ++p.unlockLevel;
    p.unlockProgress = static_cast<float>(p.unlockLevel) / static_cast<float>(target->levelNum);
    if (p.unlockLevel < target->levelNum) return;
    p.owned.insert(OwnedKey(target->type, target->typeId));
    ++p.curUnlockId;
    p.unlockLevel = 0;
    p.unlockProgress = 0.f;
}

Progress ProgressOf(const std::vector<engine::TraceEvent>& events) {
    Progress p;
    for (const engine::TraceEvent& e : events) {
        const nlohmann::json& f = e.fields;
        if (e.event == "screen" && Victory(f)) {
            p.coins += f["reward"].get<int>();
            ++p.level;
        } else if (e.event == "ui_click" && f["node"] == "SkipBtn") {
            ++p.level;
        } else if (e.event == "screen" && f["name"] == "unlock" && f["open"] == true) {
            UnlockPanel(p);
        } else if (e.event == "wheel" && f["action"] == "collect") {
            const std::string prize = f["prize"];
            const std::string kind = prize.substr(0, prize.find(':')), value = prize.substr(prize.find(':') + 1);
            if (kind == "Money")
                p.coins += std::stoi(value);
            else
                p.owned.insert((kind == G::UNLOCK_TYPE_SHIELD ? "shield_index_" : "outfit_index_") + value);
        } else if (e.event == "shop" && f["action"] == "buy") {
            p.coins -= f["price"].get<int>();
            p.owned.insert(OwnedKey(f["tab"], f["index"].get<int>() + 1));  // tile i stands for record i + 1
        }
    }
    return p;
}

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

    // A person's reaction varies from arrow to arrow about its median: a slow draw is not yet steered for.
    BotOptions person;
    person.ReactLikeAPerson(0.25f);
    SeenProjectile slow = seen(7, 5.f, 10.f, true, 0.3f), quick = seen(8, 9.f, 10.f, true, 0.3f);
    slow.reactionDraw = 2.f;    // 0.25 x e^0.36: 0.36 s
    quick.reactionDraw = -1.f;  // 0.21 s
    EXPECT_NEAR(SteerStep::ReactionTime(slow, person), 0.25f * std::exp(2.f * BotOptions::kReactionSpread), 1e-6f);
    EXPECT_EQ(SteerStep::ReactionTime(slow, human), 0.1f) << "no spread: the same time for every arrow";
    EXPECT_EQ(SteerStep::Target({slow, quick}, person)->id, 8);
    EXPECT_EQ(SteerStep::SecondsToShield(seen(1, 10.f, 5.f, false)), std::numeric_limits<float>::infinity());
}

// [SECTION] the finger and the figures it reads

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

// A finger of bounded speed covers at most its reach a frame, along the straight way to where it goes.
TEST(BotFinger, ASlideCoversAtMostItsReachAFrame) {
    engine::Input input;
    BotFinger finger;
    EXPECT_TRUE(finger.SlideTowards(input, {900.f, 600.f}, 50.f)) << "a finger that is up goes nowhere";
    EXPECT_EQ(input.touchCount(), 0);
    finger.Down(input, {500.f, 600.f});
    input.BeginFrame();
    std::vector<float> xs;
    for (int frame = 0; frame < 20 && !finger.SlideTowards(input, {800.f, 1000.f}, 50.f); ++frame) {
        input.BeginFrame();
        ASSERT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Moved);
        xs.push_back(input.GetTouch(0).position.x);
    }
    ASSERT_EQ(xs.size(), 9u) << "500 pixels at 50 a frame: nine steps short, the tenth arrives";
    EXPECT_NEAR(xs.front(), 530.f, 1e-3f) << "three fifths of each step is across, four fifths up";
    EXPECT_EQ(finger.position(), engine::Vec2(800.f, 1000.f));
    EXPECT_TRUE(finger.SlideTowards(input, {100.f, 1000.f}, 0.f)) << "no bound: it jumps";
    EXPECT_EQ(finger.position(), engine::Vec2(100.f, 1000.f));
}

TEST(BotShop, AmountsAreReadAsTheShopShowsThem) {
    const std::pair<const char*, std::optional<int>> cases[] = {{"750", 750},
                                                                {"0", 0},
                                                                {"1.2K", 1200},
                                                                {"2.5M", 2500000},
                                                                {"1.0B", 1000000000},
                                                                {"", std::nullopt},
                                                                {"K", std::nullopt},
                                                                {"12X", std::nullopt},
                                                                {"1.2KK", std::nullopt},
                                                                {"-5", std::nullopt},
                                                                {"9.9B", 2147483647}};
    for (auto [text, amount] : cases) EXPECT_EQ(ShopStep::ReadAmount(text), amount) << '"' << text << '"';
}

// [SECTION] what it sees

TEST(BotView, APointIsInThePictureWithinTheViewportInFrontOfTheCamera) {
    engine::World world;
    auto* camera = world.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->viewportSize = {540.f, 960.f};
    const float up = 10.f * std::tan(glm::radians(camera->fieldOfView * 0.5f));  // the picture's top at z 10
    const float right = up * camera->aspect();
    const std::pair<engine::Vec3, bool> cases[] = {
        {{0.f, 0.f, 10.f}, true},           {{0.f, up * 0.98f, 10.f}, true},      {{0.f, up * 1.02f, 10.f}, false},
        {{right * 0.98f, 0.f, 10.f}, true}, {{-right * 1.02f, 0.f, 10.f}, false}, {{0.f, 0.f, -10.f}, false}};
    for (auto [point, in] : cases)
        EXPECT_EQ(BotView::InPicture(*camera, point), in) << point.x << ", " << point.y << ", " << point.z;
}

// Two projectiles fly down at the warrior from straight above: one already in the picture, one still above
// its top edge. The bot sees only the first; the second appears once it crosses the edge, with its motion
// and its time incoming counted from there, not from where it set out.
TEST(BotView, AProjectileOffScreenIsNotSeenUntilItComesIntoView) {
    testkit::GameWorld g;
    g.Boot();
    const Warrilor* warrior = Warrilor::OfScene();
    const engine::Camera* camera = engine::Camera::MainCamera(*g.world);
    ASSERT_TRUE(warrior && camera);
    const engine::Vec3 aim = warrior->GetTargetPoint();
    auto above = [&](float r) { return aim + engine::Vec3(0.f, r, 0.f); };
    float edge = 0.f;  // how far above him the picture ends
    while (edge < 30.f && BotView::InPicture(*camera, above(edge))) edge += 0.01f;
    ASSERT_GT(edge, 1.f);
    ASSERT_LT(edge, 30.f);
    auto shoot = [&](const char* name, float r) {
        engine::Node* n = g.world->CreateNode(name);
        n->AddComponent<Projectile>();
        n->SetPosition(above(r));
        return n;
    };
    engine::Node* near = shoot("Near", edge - 1.f);
    engine::Node* far = shoot("Far", edge + 1.5f);

    constexpr float dt = 0.02f, speed = 5.f;  // 0.1 units a look
    BotView view(*g.world, kSeed);
    auto look = [&] {
        for (engine::Node* n : {near, far}) n->SetPosition(n->position() - engine::Vec3(0.f, speed * dt, 0.f));
        view.Look(dt);
    };
    std::optional<SeenProjectile> nearSeen;
    for (int i = 0; i < 10; ++i) {  // the far one closes 1 unit: still out of the picture
        look();
        ASSERT_EQ(view.projectiles().size(), 1u) << "look " << i;
        nearSeen = view.projectiles().front();
    }
    EXPECT_TRUE(nearSeen->incoming);
    EXPECT_NEAR(nearSeen->incomingFor, 9 * dt, 1e-4f) << "incoming from its second look";
    int looks = 0;
    while (view.projectiles().size() < 2 && looks++ < 20) look();
    ASSERT_EQ(view.projectiles().size(), 2u);
    const SeenProjectile first = view.projectiles().back();
    EXPECT_NE(first.id, nearSeen->id);
    EXPECT_LT(first.distance, edge);
    EXPECT_FALSE(first.incoming) << "at first sight it has not been seen to move";
    look();
    const SeenProjectile next = view.projectiles().back();
    EXPECT_EQ(next.id, first.id);
    EXPECT_TRUE(next.incoming);
    EXPECT_NEAR(glm::length(next.velocity), speed, 1e-3f);
    EXPECT_NEAR(next.incomingFor, dt, 1e-4f);
    g.world->Shutdown();
}

// [SECTION] whole runs

TEST(BotPlay, TheFirstTenLevelsAreWonThroughEveryScreenAndTheStoreHoldsWhatTheTraceSays) {
    Autoplay a(Levels(10));
    ASSERT_TRUE(a.Run());
    EXPECT_EQ(a.bot->endReason(), "played 10 levels");
    const BotStats& s = a.bot->stats();
    EXPECT_EQ(s.played, 10);
    EXPECT_EQ(s.won, 10);
    EXPECT_EQ(s.deaths, 0);
    EXPECT_EQ(s.skipped, 0);
    EXPECT_EQ(a.Count("death"), 0);
    EXPECT_EQ(a.Count("hit", OnTheBody), 0);
    EXPECT_EQ(a.Count("hit", Blocked), a.Count("spawn")) << "each projectile blocked, once";
    EXPECT_EQ(a.Count("screen", Victory), 10);
    EXPECT_EQ(a.Count("throw"), 10);

    // The screens after the levels were all played: the unlock panel, the wheel, the shop, the rate prompt
    // (answered "later", never with the store link).
    EXPECT_GT(a.Count("screen", [](const nlohmann::json& f) { return f["name"] == "unlock"; }), 0);
    EXPECT_GT(a.Count("wheel", [](const nlohmann::json& f) { return f["action"] == "collect"; }), 0);
    EXPECT_GT(a.Count("shop", [](const nlohmann::json& f) { return f["action"] == "buy"; }), 0);
    const std::vector<std::string> clicks = a.Clicks();
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "RateButton"), 0);
    if (!G::dc.gd.rateGame.displayLevels.empty() && G::dc.gd.rateGame.displayLevels.front() <= 10) {
        EXPECT_GT(std::count(clicks.begin(), clicks.end(), "LaterButton"), 0);
    }

    const Progress p = ProgressOf(a.Events());
    engine::Store& store = a.g.prefs();
    EXPECT_EQ(p.level, 11);
    EXPECT_EQ(store.GetInt("Level"), p.level);
    EXPECT_EQ(store.GetInt("coins"), p.coins);
    EXPECT_EQ(G::dc.GetCoins(), p.coins);
    EXPECT_EQ(a.bot->Summary(), "autoplay: played 10, won 10, deaths 0, coins " + std::to_string(p.coins) +
                                    ", frames " + std::to_string(s.frames));
    EXPECT_EQ(store.GetInt("CurUnlockId", 1), p.curUnlockId);
    EXPECT_EQ(store.GetInt("UnlockLevel"), p.unlockLevel);
    EXPECT_NEAR(store.GetFloat("UnlockGoodProgress"), p.unlockProgress, 1e-5f);
    int earned = 0;
    for (const UnlockGoods& goods : G::dc.gd.unlockGoodDict) {
        if (goods.unlockOrder == 0) continue;  // owned from the start
        const std::string key = OwnedKey(goods.type, goods.typeId);
        EXPECT_EQ(store.GetInt(key), p.owned.count(key) ? 1 : 0) << key;
        earned += store.GetInt(key);
    }
    EXPECT_GT(earned, 0);
}

// A bot that lets everything through (or reacts too late) dies, takes the revive, loses, plays the level
// again twice, and skips it.
TEST(BotPlay, ABotThatCannotBlockRevivesRetriesTwiceThenSkips) {
    BotOptions careless = Levels(1);
    careless.missChance = 1.f;
    BotOptions slow = Levels(1);
    slow.reactionSeconds = 5.f;
    for (const BotOptions& o : {careless, slow}) {
        SCOPED_TRACE(o.missChance > 0.f ? "careless" : "slow");
        Autoplay a(o);
        ASSERT_TRUE(a.Run());
        EXPECT_EQ(a.bot->endReason(), "played 1 level");
        std::vector<std::string> ways;
        for (const std::string& c : a.Clicks())
            if (c == "ReviveButton" || c == "RetryButton" || c == "SkipBtn") ways.push_back(c);
        EXPECT_EQ(ways, (std::vector<std::string>{"ReviveButton", "RetryButton", "ReviveButton", "RetryButton",
                                                  "ReviveButton", "SkipBtn"}));
        EXPECT_EQ(a.Count("death"), 6) << "each try: a fall, the revive, a fall";
        const BotStats& s = a.bot->stats();
        EXPECT_EQ(s.played, 1) << "a retry plays the same level";
        EXPECT_EQ(s.won, 0);
        EXPECT_EQ(s.skipped, 1);
        EXPECT_EQ(s.deaths, 6);
        EXPECT_EQ(a.g.prefs().GetInt("Level"), 2);
        EXPECT_FALSE(a.Reached("ThrowShield"));
    }
}

// A person, reacting a quarter of a second after an arrow comes into view and steering with a thumb of
// bounded speed, still blocks the first level: the bot follows each arrow from when it first moves, through
// frames in which the physics did not step. Its finger never covers more than the thumb's speed allows in
// a frame, and the bound is met (the swings are not all short).
TEST(BotPlay, APersonsReactionAndThumbStillBlockTheFirstLevel) {
    BotOptions human = Levels(1);
    human.ReactLikeAPerson(0.25f);
    ASSERT_GT(human.fingerSpeed, 0.f);
    Autoplay a(human);
    Bot* bot = a.bot.get();
    float fastest = 0.f, bound = 0.f;  // pixels a frame
    std::optional<engine::Vec2> last;
    a.input.DriveWith([&](engine::Input& in, float dt) {
        const bool on = bot->Step(in, dt);
        const BotFinger& finger = bot->finger();
        if (bot->screen() != BotScreen::Play || !finger.held()) {
            last.reset();
            return on;
        }
        const float scale =
            a.g.world->GetService<engine::ui::UiSystem>()->screenSize().x / engine::ui::UiSystem::kReferenceSize.x;
        bound = human.fingerSpeed * scale * dt;
        if (last) fastest = std::max(fastest, glm::distance(*last, finger.position()));
        last = finger.position();
        return on;
    });
    ASSERT_TRUE(a.Run());
    EXPECT_EQ(a.Count("death"), 0);
    EXPECT_EQ(a.Count("hit", Blocked), a.Count("spawn"));
    EXPECT_EQ(a.bot->stats().won, 1);
    ASSERT_GT(bound, 0.f);
    EXPECT_LE(fastest, bound * 1.0001f);
    EXPECT_GT(fastest, bound * 0.999f);
}

// The program makes its clips beside the start (SoundsAhead): a run must play the same whenever they arrive.
// Three levels reach the lucky draw, whose jingle waits on its clips' lengths.
TEST(BotPlay, ARunPlaysTheSameWithItsClipsMadeFirstOrStillUnmadeThroughout) {
    engine::Device::SetClock([] { return engine::LocalDateTimeAt(1766552400, 3600); });  // the same login stamps
    std::vector<engine::TraceEvent> made;
    {
        GameSounds::Hold(GameSounds::Make());
        FeedbackSounds::Hold(FeedbackSounds::Make());
        Autoplay a(Levels(3));
        ASSERT_TRUE(a.Run());
        made = a.Events();
    }
    SoundsAhead later(SoundsAhead::Making::Later);
    Autoplay a(Levels(3));
    ASSERT_TRUE(a.Run());
    EXPECT_FALSE(GameSounds::Get().music->made()) << "the whole run without a sample";
    ASSERT_GT(a.Count("wheel", [](const nlohmann::json& f) { return f["action"] == "spin"; }), 0);
    const std::vector<engine::TraceEvent>& unmade = a.Events();
    ASSERT_EQ(unmade.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i) + ": " + made[i].event + " " + made[i].fields.dump());
        ASSERT_EQ(unmade[i].event, made[i].event);
        ASSERT_EQ(unmade[i].frame, made[i].frame);
        ASSERT_EQ(unmade[i].fields, made[i].fields);
    }
    engine::Device::SetClock(nullptr);
}

TEST(BotPlay, ARecordedBotRunReplaysWithoutTheBot) {
    // The game stamps the clock in its first frame, which the test kit's boot runs before the recording
    // starts: a still clock makes that stamp the one the recording's header carries.
    engine::Device::SetClock([] { return engine::LocalDateTimeAt(1766552400, 3600); });
    testsupport::TempFolder folder;
    const std::filesystem::path file = folder.path() / "bot.jsonl";
    std::vector<engine::TraceEvent> played;
    {
        Autoplay a(Levels(3));
        ASSERT_TRUE(a.Run(file.string()));
        ASSERT_EQ(a.bot->stats().won, 3);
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
        ASSERT_EQ(again[i].event, played[i].event);
        ASSERT_EQ(again[i].frame, played[i].frame);
        ASSERT_EQ(again[i].fields, played[i].fields);
    }
    g.world->Shutdown();
    engine::Device::SetClock(nullptr);
}

}  // namespace
