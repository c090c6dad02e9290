// The HUD built as the play scene builds it: its praise picture by language, flags rising and where they
// stop, the progress bar's trace, the tip line, the captions in both languages and the trial controls.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilders.h"
#include "game/content/HudBuilder.h"
#include "game/content/ToastBuilder.h"
#include "game/core/G.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "tests/game/GameTestKit.h"
#include "tests/support/TestSupport.h"

namespace {

// Ten milliseconds a frame divides evenly into the HUD's 0.05 s flag step, so five frames make one
// step and each Run below can stop between two steps. A coarser frame would blur the fill amounts
// that the flag test expects.
constexpr float kDt = 0.01f;

// A canvas with the HUD and a toast, over the packaged resources, before the HUD's first frame.
class Hud : public ::testing::Test {
protected:
    // Builds everything up to, but not including, the first frame, so a test can still set the
    // language, the number of pictures or the random seed before the HUD makes its choices. The
    // praise test also calls it again by hand for a fresh world and HUD in each round, which
    // leaves earlier values of hud and world stale.
    void SetUp() override {
        engine::Log::SetEcho(false);
        resources.AddRoot("data");
        store = engine::Store::Open(folder.path());
        world = std::make_unique<engine::World>();
        world->SetStore(store.get());
        world->SetResources(&resources);
        world->trace().KeepInMemory(true);
        // L keeps its loaded table in static state that outlives a fixture, so without this reset
        // a test would see the language of the one before it.
        L::Reset();
        engine::Node* canvas = engine::ui::MakeCanvas(*world, "Canvas");
        hud = HudBuilder::Build(canvas);
        ToastBuilder::Build(canvas);
    }
    void TearDown() override {
        world.reset();
        L::Reset();
    }
    // Adding 0.5 rounds to the nearest whole frame, since the quotient of a double and a float is
    // seldom exact: Run(0.12) gives 12 frames, not 11 when the division falls just short.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) world->Frame(kDt);
    }
    Picture* Flag(int i) { return hud->flags->children()[i]->GetComponent<Picture>(); }
    // Returns copies of the fields in trace order, covering everything since the world was made.
    // Counts in the tests are therefore totals for the whole test, not since the previous call.
    std::vector<nlohmann::json> Traced(const char* element) {
        std::vector<nlohmann::json> out;
        for (auto& e : world->trace().Of("hud"))
            if (e.fields["element"] == element) out.push_back(e.fields);
        return out;
    }

    // Members are destroyed in reverse order, so the world goes before the store, the resources
    // and the folder it works on. Keep this order, because the world is given plain pointers to
    // the store and the resources.
    testsupport::TempFolder folder;
    engine::Resources resources{BULWARK_ASSETS_DIR};
    std::unique_ptr<engine::Store> store;
    std::unique_ptr<engine::World> world;
    PlayUI* hud = nullptr;
};

}  // namespace

TEST_F(Hud, ThePraisePictureComesFromTheLanguagesShareOfThePictures) {
    struct Case {
        const char* language;
        size_t pictures;
        std::set<int> allowed;
    };
    // With six pictures the shares are 0 to 2 and 3 to 5. With four, English has 0 and 1 and the
    // other language has only 3, so picture 2 falls in neither share.
    const Case cases[] = {
        {"en", 6, {0, 1, 2}}, {"cn", 6, {3, 4, 5}}, {"fr", 6, {3, 4, 5}},  // any language but English
        {"en", 4, {0, 1}},    {"cn", 4, {3}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // The seeds are fixed, so the result repeats from run to run. Together the twelve draws
        // must cover the whole share, and a change in how many random numbers are drawn before the
        // choice can upset that.
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(c.language) + " seed " + std::to_string(seed));
            SetUp();
            store->SetString("Language", c.language);
            // Must come before the first frame, where the picture is chosen from the list's size.
            // The builder has to supply at least six, or resize would add empty entries that the
            // loop below then uses.
            hud->perfects.resize(c.pictures);
            world->random().Seed(seed);
            world->Frame(kDt);
            const int index = hud->perfectIndex();
            EXPECT_TRUE(c.allowed.count(index)) << index;
            seen.insert(index);
            for (size_t i = 0; i < hud->perfects.size(); ++i)
                EXPECT_EQ(hud->perfects[i]->activeSelf(), int(i) == index) << "only the chosen picture shows";
            hud->ShowPerfectImg(true);
            // Exactly one event, because SetUp gave this round a new world with an empty trace.
            const auto praise = Traced("praise");
            ASSERT_EQ(praise.size(), 1u);
            EXPECT_EQ(praise[0]["picture"], hud->perfects[index]->name);
            EXPECT_EQ(praise[0]["shown"], true);
        }
        EXPECT_EQ(seen, c.allowed) << c.language << ": every picture of the share can come";
    }
}

TEST_F(Hud, AFlagRisesToFullInTenStepsAndStopsWhereTheHudIsHidden) {
    world->Frame(kDt);
    EXPECT_FALSE(hud->flags->children()[1]->activeSelf());
    hud->ShowFlag(1);
    EXPECT_TRUE(hud->flags->children()[1]->activeSelf());
    EXPECT_FLOAT_EQ(Flag(1)->fillAmount(), 0.1f) << "the first step at once";
    // Twenty frames hold four waits of 0.05 s, so the fill goes from 0.1 to 0.5.
    Run(0.2);
    EXPECT_NEAR(Flag(1)->fillAmount(), 0.5f, 0.001f) << "0.1 every 0.05 s";
    Run(0.3);
    // An exact comparison: the rise has to end on 1 itself, although ten float steps of 0.1 need
    // not add up to it.
    EXPECT_EQ(Flag(1)->fillAmount(), 1.f) << "ten steps, about 0.5 s";
    Run(0.1);
    EXPECT_EQ(world->routines().activeCount(), 0) << "and then it stops";
    EXPECT_EQ(Flag(0)->fillAmount(), 0.f) << "the other flags stay down";

    hud->ShowFlag(1);  // already full: one step, still full, done
    EXPECT_EQ(Flag(1)->fillAmount(), 1.f);
    Run(0.06);
    EXPECT_EQ(world->routines().activeCount(), 0);

    Flag(2)->SetFillAmount(0.55f);  // a flag rises from the fill it has
    hud->ShowFlag(2);
    // The call itself takes 0.55 to 0.65, and the steps at 0.05 s and 0.10 s take it to 0.85.
    // Stopping at 0.12 s leaves the flag clearly between two steps.
    Run(0.12);
    const float held = Flag(2)->fillAmount();
    EXPECT_NEAR(held, 0.85f, 0.001f);
    hud->SetActive(false);
    hud->SetActive(true);
    // Long enough for the remaining steps to fill the flag if the rise had survived the hiding or
    // resumed on showing.
    Run(0.5);
    EXPECT_EQ(Flag(2)->fillAmount(), held) << "hiding the HUD stops the rise where it was";

    hud->ShowFlag(3);  // a fourth wave has no flag
    hud->ShowFlag(-1);
    EXPECT_EQ(Traced("flag").size(), 3u) << "flags 1, 1 and 2 raised, the missing ones ignored";
    EXPECT_EQ(Traced("flag")[2]["index"], 2);
}

TEST_F(Hud, TheProgressBarIsTracedWhereItIsShownComesToRestAndIsReset) {
    world->Frame(kDt);
    hud->SetWaveProgressActive(true);
    // The value changes in each of these ten frames, yet only the last one, 10/30, may reach the
    // trace. The pause after the loop gives the bar unchanged frames in which to count as at rest.
    for (int i = 1; i <= 10; ++i) {
        hud->SetWaveProgressValue(i / 30.f);
        world->Frame(kDt);
    }
    Run(0.1);                          // a wave's end: the bar holds its value
    hud->SetWaveProgressActive(true);  // no change, no event
    hud->SetWaveProgressActive(false);
    hud->SetWaveProgressValue(0.f);
    // No frame runs between the reset to 0 and this read, so the call that sets the zero must
    // trace it itself.
    const auto events = Traced("progress");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["shown"], true);
    EXPECT_FLOAT_EQ(events[1]["value"].get<float>(), 10 / 30.f) << "where it came to rest";
    EXPECT_FALSE(events[1].contains("shown"));
    EXPECT_EQ(events[2]["shown"], false);
    EXPECT_EQ(events[3]["value"], 0.f) << "the reset at the throw phase";
    EXPECT_EQ(hud->progressimg->fillAmount(), 0.f);

    hud->ShowWarningBg(false);  // already hidden: nothing to trace
    hud->ShowWarningBg(true);
    hud->ShowWarningBg(false);
    ASSERT_EQ(Traced("warning").size(), 2u);
    EXPECT_EQ(Traced("warning")[0]["shown"], true);
}

TEST_F(Hud, TheTipLineAndTheCaptionsAreLocalisedAndPlayClearsThem) {
    // Has to be stored before the first frame, which fills the captions.
    store->SetString("Language", "cn");
    world->Frame(kDt);
    EXPECT_EQ(hud->dragTips->text, "左右拖动，举盾防御");
    EXPECT_EQ(hud->warningText->text, "最后一波来袭！");
    EXPECT_EQ(hud->shopText->text, "皮肤");
    EXPECT_EQ(hud->nextText->text, "下一关");
    hud->UpdateUI();
    EXPECT_EQ(hud->levelText->text, "关卡 1") << "no argument: level 1";
    hud->UpdateUI(12);
    EXPECT_EQ(hud->levelText->text, "关卡 12");

    hud->ShowTip("SKIN");
    EXPECT_EQ(hud->tipText->text, "皮肤");
    hud->HideTip();
    hud->ShowTip();
    EXPECT_TRUE(hud->tipText->node().activeSelf());
    EXPECT_EQ(hud->tipText->text, "皮肤") << "shown again with the text it had";

    // Shows the drag tip first, so that finding it hidden afterwards proves that GameStartHideUI
    // did it.
    hud->SetDragTipActive(true);
    hud->GameStartHideUI();
    for (engine::Node* gone : {&hud->tipText->node(), &hud->levelText->node(), &hud->dragTips->node(), hud->guideImg,
                               hud->playImage, hud->shopBtn})
        EXPECT_FALSE(gone->activeSelf()) << gone->name;
    // Checks the ancestors too: hiding a parent of the coins would leave their own flag set but
    // still take them off the screen.
    EXPECT_TRUE(hud->coinText->node().activeInHierarchy()) << "the coins stay";
}

#if BULWARK_TEST_CONTROLS  // TestControlsTest.cpp holds that a build without them has none
TEST(HudInPlay, TheTrialControlsFlyCoinsAndShowAToast) {
    testkit::GameWorld g;
    g.Boot();
    g.Frames(30);
    PlayUI* hud = g.gm()->playUI.get();
    ASSERT_NE(hud, nullptr);
    const int before = G::dc.GetCoins();
    hud->TestFlyMoney();
    // Gives the flying coins time to land, as both the balance and the coin label are compared
    // afterwards.
    g.Frames(40);
    const int gained = G::dc.GetCoins() - before;
    EXPECT_GE(gained, 50);
    EXPECT_LE(gained, 199);
    EXPECT_EQ(hud->coinText->text, G::FormatNum(G::dc.GetCoins()));
    hud->TestToast();
    const auto toasts = g.world->trace().Of("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].fields["text"], "This is a test toast!");
    EXPECT_EQ(g.world->trace().Of("sound").size() >= 2, true) << "a tap for each";
    EXPECT_EQ(hud->CollectMoneyPosition(), hud->moneyIcon->node().position());
}
#endif
