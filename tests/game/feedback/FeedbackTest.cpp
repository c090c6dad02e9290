// The feedback, moment by moment, read from the trace ("fx" lines on the frame of the moment) and from what
// is drawn: a block's shake, flash and sparks; the victory's pop, count-up and coins while the credit stays
// where it is; a death's sting and the revive countdown's ticks; the sounds' own sources and the "Audio"
// setting. The throw and whole runs are played by the bot in FeedbackRunTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Warrilor.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/ShieldLook.h"
#include "game/feedback/Feedback.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/combat/CombatTestKit.h"
#include "tests/game/feedback/FeedbackKit.h"

using combatkit::CombatWorld;
using fxkit::Fx;
using fxkit::FxAt;
using testkit::GameWorld;

namespace {

// [SECTION] a block

struct Blocked {
    // Stays -1 when the trace holds no blocked hit, so a caller can tell a miss from a block;
    // frame 0 or later means one was found.
    long long frame = -1;
    // A copy of the trace, taken after `during` has run but before another frame is played.
    std::vector<engine::TraceEvent> events;
};

// One arrow (or fire arrow) straight down onto the raised shield; `during` runs on the frame of the block.
Blocked Block(CombatWorld& c, bool fire, const std::function<void()>& during = {}) {
    // Preferences, the random seed and the feedback switch have to be set before this call, since
    // the game boots here.
    c.BootAndPlay();
    // The shield is held up before the shot is made, so it is already in place when the arrow
    // comes down.
    c.DragAndHold(0.f);
    Projectile* p =
        fire ? c.Shoot(ProjectileBuilder::ArrowTemplates()[1], 0.f, 3.f, 8.f, 0.f, true) : c.ShootArrow(0.f, 3.f, 8.f);
    // Stepping one frame at a time stops the world on the frame of the touch, which is what lets
    // `during` see the shake and flash at their start. After 60 frames without a touch the loop
    // gives up and `frame` is left to report it.
    for (int i = 0; i < 60 && !p->IsTouchedByShield(); ++i) c.g.Frames(1);
    Blocked out;
    // If several hits were blocked, the last one gives the frame.
    for (const auto& e : c.Events("hit"))
        if (e.fields["block"] == true) out.frame = e.frame;
    if (during) during();
    out.events = c.g.world->trace().events();
    return out;
}

}  // namespace

// Plays one block for each case, looks at the live state inside the block's own frame, then at the
// trace, and finally steps past the end of the effects to see that they are undone.
TEST(Feedback, ABlockShakesThePictureLightsTheShieldAndThrowsSparksInItsColoursInItsOwnFrame) {
    struct Case {
        const char* what;
        bool fire;
        float pixels;  // on a 1920-pixel-high picture
        int shield;    // the one in hand, by its place in the game data
    };
    // The cases differ in the shield as well as the arrow, so a spark colour fixed to one shield
    // would fail in the other case.
    for (const Case& k : {Case{"arrow", false, 10.f, 0}, Case{"fire arrow", true, 18.f, 3}}) {
        SCOPED_TRACE(k.what);
        CombatWorld c;
        c.g.prefs().SetInt("shield_index", k.shield);
        engine::Vec3 cameraAt(0.f);
        engine::MeshRenderer* renderer = nullptr;
        engine::MaterialPtr own;
        Feedback* fx = nullptr;
        // The feedback and the renderer are caught here, while the effects are at work, and looked
        // at again after they have ended.
        const Blocked b = Block(c, k.fire, [&] {
            fx = Feedback::Of(*c.g.world);
            ASSERT_NE(fx, nullptr);
            EXPECT_GT(glm::length(fx->kick().shift), 0.f) << "the picture is off in the block's own frame";
            renderer = c.body()->shield->GetComponentInChildren<engine::MeshRenderer>();
            // A colour factor above 1.5 cannot be mistaken for the resting material, which is
            // expected further down to be at most 1.
            EXPECT_GT(renderer->sharedMaterial->color.x, 1.5f) << "the shield is drawn brightened";
        });
        ASSERT_GE(b.frame, 0) << "the arrow was blocked";
        engine::Node* shield = &*c.body()->shield;
        const engine::Trace& trace = c.g.world->trace();
        ASSERT_TRUE(FxAt(trace, b.frame, "block_shake"));
        const auto shake = Fx(trace, "block_shake").back();
        // 10 and 18 are exact in binary, so plain equality holds; 0.15 is not, so the duration is
        // compared as a float with tolerance.
        EXPECT_EQ(shake.fields["pixels"], k.pixels) << "a fire arrow shakes harder";
        EXPECT_EQ(shake.fields["fire"], k.fire);
        EXPECT_FLOAT_EQ(shake.fields["seconds"].get<float>(), 0.15f);
        EXPECT_TRUE(FxAt(trace, b.frame, "shield_flash"));
        ASSERT_TRUE(FxAt(trace, b.frame, "sparks"));
        // Shield names count from 1 while the index counts from 0: index 3 gives "4(Clone)".
        EXPECT_EQ(shield->name, std::to_string(k.shield + 1) + "(Clone)");
        const engine::Vec4 face = ShieldLook::At(k.shield).face;
        // Three components are compared; the face colour's fourth is not part of the event.
        EXPECT_EQ(Fx(trace, "sparks").back().fields["color"], nlohmann::json({face.x, face.y, face.z}))
            << "sparks in the face colour of the shield in hand";

        // Only the picture moved: the camera stands where it stood; shake and flash are over in 0.15 s.
        cameraAt = engine::Camera::MainCamera(*c.g.world)->node().position();
        // 0.08 s falls inside the 0.15 s shake, so a shake that moved the camera's node would show
        // here. The second 0.08 s brings the total to 0.16 s, just past the end.
        c.g.Run(0.08);
        EXPECT_EQ(engine::Camera::MainCamera(*c.g.world)->node().position(), cameraAt);
        c.g.Run(0.08);
        // Exact equality: the shift has to return to zero, not merely fade close to it.
        EXPECT_EQ(fx->kick().shift, engine::Vec2(0.f)) << "gone in 0.15 s";
        EXPECT_FLOAT_EQ(fx->kick().zoom, 1.f);
        EXPECT_LE(renderer->sharedMaterial->color.x, 1.f) << "the shield's own material again";
    }
}

// The same block without the feedback: the game's events, and the World's random source after them, alike.
TEST(Feedback, ABlockChangesNothingOfTheGame) {
    struct Played {
        std::vector<engine::TraceEvent> events;
        // One number drawn after the run, standing for the state of the random source.
        int nextDraw = 0;
    };
    auto play = [](bool feedback) {
        CombatWorld c;  // one at a time: the game's controller is one per process
        c.g.feedback = feedback;
        // Both runs start from the same seed, and it is set before the boot so that draws made
        // while booting match too.
        c.g.world->random().Seed(11);
        Played out{Block(c, true).events};
        c.g.Run(0.5);
        // Replaces the events copied at the block with the longer list that includes the half
        // second after it.
        out.events = c.g.world->trace().events();
        // From one seed, an extra draw by the feedback would shift the sequence and change this
        // number. The wide range, up to 2^30, makes a chance match very unlikely.
        out.nextDraw = c.g.world->random().Range(0, 1 << 30);
        return out;
    };
    const Played with = play(true), without = play(false);
    const auto a = fxkit::GameEvents(with.events), b = fxkit::GameEvents(without.events);
    EXPECT_GT(with.events.size(), a.size()) << "the feedback was there";
    EXPECT_EQ(without.events.size(), b.size()) << "and here it was not";
    // Must hold before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].event, b[i].event) << i;
        EXPECT_EQ(a[i].frame, b[i].frame) << a[i].event;
        const bool clock =
            a[i].event == "store" && a[i].fields["key"].get<std::string>().find("login") != std::string::npos;
        if (!clock) {  // the login stamps read the wall clock
            EXPECT_EQ(a[i].fields, b[i].fields) << a[i].event;
        }
    }
    EXPECT_EQ(with.nextDraw, without.nextDraw) << "the World's random source is where the game left it";
}

// [SECTION] the victory

namespace {

// Into level 4 with 1000 coins, play under way; `mixer` adds a mixer that records what plays.
void Begin(GameWorld& g, bool mixer = false) {
    // The mixer is added before the boot, so it is there from the first sound on.
    if (mixer) g.world->AddService<engine::NullMixer>();
    // Level and coins are written before the boot, so the game starts from them.
    g.prefs().SetInt("Level", 4);
    g.prefs().SetInt("coins", 1000);
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.Frames(1);
}

// Finds the coins among the canvas's direct children, leaving out those already marked destroyed.
// The pointers do not own the nodes, so ask again after stepping the world. Without a canvas the
// list is empty.
std::vector<engine::Node*> FlyingCoins(const GameWorld& g) {
    std::vector<engine::Node*> out;
    if (engine::Node* canvas = g.world->Find("Canvas"))
        for (const auto& child : canvas->children())
            if (child->name == "RewardCoin" && !child->destroyed()) out.push_back(child.get());
    return out;
}

}  // namespace

// Takes the reward and the trace as the panel opens, then samples texts, badge scale and coins
// after each of 80 frames and judges the collected samples at the end.
TEST(Feedback, TheVictoryPopsItsBadgeCountsUpAndFliesCoinsToTheCounterWhileTheCreditStaysWhereItIs) {
    GameWorld g;
    Begin(g);
    g.gm()->ContinueGame();
    ResultUI* result = g.gm()->resultUI.get();
    Label* counter = g.gm()->playUI->coinText;
    const int reward = std::stoi(result->coinText->text);  // the game's own text as the panel opens
    EXPECT_EQ(g.prefs().GetInt("coins"), 1000 + reward) << "credited at once, as without the feedback";
    const engine::Trace& trace = g.world->trace();
    const long long opened = trace.Of("screen").back().frame;
    EXPECT_TRUE(FxAt(trace, opened, "badge_pop"));
    ASSERT_TRUE(FxAt(trace, opened, "count_up"));
    EXPECT_EQ(Fx(trace, "count_up").back().fields["to"], reward);
    EXPECT_TRUE(FxAt(trace, opened, "coin_flight"));
    EXPECT_TRUE(FxAt(trace, opened, "sound", "badgePop"));
    // A baseline: the reward is already stored by now, so any later write would come from the
    // animation.
    const size_t storeWrites = trace.Of("store").size();

    std::vector<int> amounts;
    std::vector<std::string> counts;
    // Both start at the resting scale of 1, so they move only if the badge really shrinks below it
    // or grows beyond it.
    float smallest = 1.f, largest = 1.f;
    size_t mostCoins = 0;
    const engine::Vec2 to(g.gm()->playUI->moneyIcon->node().position());
    float nearest = 1e9f;
    for (int frame = 0; frame < 80; ++frame) {
        g.Frames(1);
        amounts.push_back(std::stoi(result->coinText->text));
        // Keeps a text only when it differs from the previous one, so the list holds the counter's
        // steps, not one entry per frame.
        if (counts.empty() || counts.back() != counter->text) counts.push_back(counter->text);
        const float scale = engine::ui::FindRect(*result->SuccessImage)->feedbackScale;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        const std::vector<engine::Node*> coins = FlyingCoins(g);
        mostCoins = std::max(mostCoins, coins.size());
        for (engine::Node* coin : coins) {
            // An inactive coin still counts towards the number of coins, but its distance is not
            // measured.
            if (!coin->activeSelf()) continue;
            nearest = std::min(nearest, glm::length(engine::Vec2(coin->position()) - to));
            for (Picture* picture : coin->GetComponentsInChildren<Picture>())
                ASSERT_FALSE(picture->raycastTarget) << "a flying coin never takes a tap";
        }
    }
    EXPECT_EQ(amounts.front(), 0);
    // Repeated values pass; only a drop between two frames fails.
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end())) << "the reward only counts up";
    EXPECT_EQ(amounts.back(), reward);
    EXPECT_EQ(counts.front(), G::FormatNum(1000)) << "the counter starts from the balance before the reward";
    EXPECT_GE(counts.size(), 2u) << "and steps up as the coins land";
    EXPECT_EQ(counts.back(), G::FormatNum(1000 + reward));
    EXPECT_LT(smallest, 0.5f) << "the badge pops in from small";
    EXPECT_GT(largest, 1.1f) << "past its size";
    EXPECT_FLOAT_EQ(engine::ui::FindRect(*result->SuccessImage)->feedbackScale, 1.f);
    // The eight coins must exist together in at least one frame, since this is the largest number
    // seen at once.
    EXPECT_EQ(mostCoins, 8u);
    EXPECT_LT(nearest, 60.f) << "the coins reach the counter";
    EXPECT_TRUE(FlyingCoins(g).empty()) << "and are gone";
    EXPECT_EQ(Fx(trace, "sound", "coinClink").size(), 8u) << "a clink for each coin that lands";
    EXPECT_EQ(trace.Of("store").size(), storeWrites) << "nothing stored while it counts";
}

// Leaves the result panel in the middle of the count-up; the unfinished animation must give way to
// the final texts and leave no coins behind.
TEST(Feedback, APlayerWhoGoesOnAtOnceFindsTheGamesOwnTexts) {
    GameWorld g;
    Begin(g);
    g.gm()->ContinueGame();
    ResultUI* result = g.gm()->resultUI.get();
    const std::string reward = result->coinText->text;
    g.Run(0.3);
    // Without this the test could pass on a count-up that had already finished.
    ASSERT_NE(result->coinText->text, reward) << "counting";
    result->Continue(false);
    g.Frames(1);
    EXPECT_EQ(result->coinText->text, reward);
    EXPECT_EQ(g.gm()->playUI->coinText->text, G::FormatNum(G::dc.GetCoins()));
    EXPECT_TRUE(FlyingCoins(g).empty());
}

// [SECTION] a death and the revive countdown

TEST(Feedback, ADeathStingsAndEverySecondOfTheReviveCountdownTicks) {
    GameWorld g;
    Begin(g);
    g.gm()->warrilor->SetLeftDie();
    const engine::Trace& trace = g.world->trace();
    ASSERT_EQ(trace.Of("death").size(), 1u);
    EXPECT_TRUE(FxAt(trace, trace.Of("death").front().frame, "sound", "defeatSting"));
    g.gm()->GameOver();
    g.Run(1.0);
    ASSERT_EQ(g.gm()->gp, GamePhase::Revenge);
    g.Run(10.0);
    const auto shown = trace.Of("countdown");
    // Ten seconds of play must show ten numbers; the ticks are then matched to them one by one,
    // frame for frame.
    ASSERT_EQ(shown.size(), 10u) << "10 down to 1";
    const auto ticks = Fx(trace, "sound", "countdownTick");
    ASSERT_EQ(ticks.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(ticks[i].frame, shown[i].frame) << shown[i].fields["value"];
}

// [SECTION] its sounds

TEST(Feedback, ItsSoundsObeyTheAudioSettingAndLeaveTheSharedEffectsSourceAlone) {
    for (int audio : {0, 1}) {
        SCOPED_TRACE("Audio " + std::to_string(audio));
        GameWorld g;
        // Set ahead of Begin, which boots the game.
        g.prefs().SetInt("Audio", audio);
        Begin(g, true);
        AudioManager* manager = AudioManager::instance;
        ASSERT_NE(manager, nullptr);
        // The delayed clip serves as a marker: a feedback sound played through this same source
        // would replace it or cut its wait short.
        manager->PlaySfx(manager->hitEnemy, 0.3f);  // waits on the effects source
        Feedback::Death(*g.world);
        Feedback::Countdown(*g.world);
        // One sound for the death and one for the countdown when audio is on; with it off not even
        // the trace line is written.
        EXPECT_EQ(Fx(g.world->trace(), "sound").size(), audio ? 2u : 0u);
        if (!audio) continue;
        EXPECT_TRUE(manager->srcSfx->isPlaying()) << "the waiting clip still waits";
        EXPECT_EQ(manager->srcSfx->clip, manager->hitEnemy);
        std::vector<std::string> played;
        for (const auto& p : g.world->GetService<engine::NullMixer>()->played()) played.push_back(p.clip);
        EXPECT_NE(std::find(played.begin(), played.end(), "defeatSting"), played.end());
        // The game's own sounds are traced as "sound" events, the feedback's as "fx" events of
        // kind "sound", so the sting must be missing from the former.
        for (const auto& e : g.world->trace().Of("sound"))
            EXPECT_NE(e.fields.value("clip", ""), "defeatSting") << "its sounds are fx lines, not the game's";
    }
}
