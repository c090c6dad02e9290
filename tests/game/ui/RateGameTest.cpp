// The rate prompt: asked when the victory opens, shown on the configured levels only, half a second after
// its panel, and opening only the build's store link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/ui/RateGame.h"
#include "tests/game/GameTestKit.h"
#include "tests/game/ui/ScreenTestKit.h"

using screenkit::Press;
using testkit::GameWorld;

namespace {

// The tests write the prompt's settings and the stored level before the game boots, bring the game
// to its result screen, and look up the panel and its two buttons by their scene paths. The panel
// and the question inside it are checked apart, because the panel is active at once and its
// buttons only after the delay. Links stands in for the browser, so a press on the rate button can
// be checked by the address it would open.
constexpr const char* kPanel = "Canvas/RateGamePanel";
constexpr const char* kRate = "Canvas/RateGamePanel/Content/Card/RateButton";
constexpr const char* kLater = "Canvas/RateGamePanel/Content/Card/LaterButton";

// Data and level are set before Boot so that the scene starts with them; the 30 frames let it
// settle.
void Begin(GameWorld& g, int level, int masterSwitch, std::vector<int> displayLevels) {
    g.UseData([&](nlohmann::json& d) {
        d["rateGame"]["masterSwitch"] = masterSwitch;
        d["rateGame"]["displayLevels"] = displayLevels;
    });
    g.prefs().SetInt("Level", level);
    g.Boot();
    g.Frames(30);
}

// Opens links into a list instead of a browser, for the test's life.
struct Links {
    // The opener is global and captures this object, so the object must stay in place until its
    // destructor removes the opener.
    Links() {
        engine::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~Links() { engine::Device::SetUrlOpener(nullptr); }
    std::vector<std::string> opened;
};

}  // namespace

TEST(RatePrompt, ShowsOnTheListedLevelsOnlyWhileSwitchedOn) {
    struct Case {
        int level;
        int masterSwitch;
        std::vector<int> levels;
        bool shown;
    };
    // The rows cover a listed level, an unlisted one, the switch off, a level listed twice and an
    // empty list.
    const Case cases[] = {
        {3, 1, {3, 8, 15}, true},  {8, 1, {3, 8, 15}, true}, {4, 1, {3, 8, 15}, false},
        {3, 0, {3, 8, 15}, false}, {3, 1, {3, 3}, true},     {3, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", switch " + std::to_string(c.masterSwitch));
        GameWorld g;
        Begin(g, c.level, c.masterSwitch, c.levels);
        g.gm()->ContinueGame();  // the victory asks the prompt
        EXPECT_EQ(screenkit::Shown(g, kPanel), c.shown);
        EXPECT_FALSE(screenkit::Shown(g, kRate)) << "the question comes half a second later";
        g.Run(0.5);
        EXPECT_EQ(screenkit::Shown(g, kRate), c.shown);
        const auto screens = screenkit::Screens(g);
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "rate open"), c.shown ? 1 : 0)
            << "a level listed twice shows once";
    }
}

TEST(RatePrompt, AnAnswerClosesItForTheRestOfTheScene) {
    for (const char* answer : {kRate, kLater}) {
        SCOPED_TRACE(answer);
        // Declared before the world, so it is destroyed after it and the opener stays valid for
        // the world's whole life.
        Links links;
        GameWorld g;
        Begin(g, 8, 1, {8});
        GameManager* gm = g.gm();
        gm->ShowResult();
        g.Run(0.6);
        ASSERT_TRUE(Press(g, answer));
        EXPECT_FALSE(screenkit::Shown(g, kPanel));
        EXPECT_FALSE(gm->rateGame->isShow);
        EXPECT_FALSE(gm->rateGame->IsDisplayPanel()) << "not again in this scene";
        // Compares pointers, not characters; this works because the loop takes its values from
        // these same constants.
        if (answer == kRate) {
            EXPECT_EQ(links.opened, std::vector<std::string>{RateGame::StoreUrl()});
        } else {
            EXPECT_TRUE(links.opened.empty());
        }
        // The reload replaces the manager, so gm must not be used after the frames below; g.gm()
        // fetches the new one.
        gm->ReloadLevel();
        g.Frames(2);
        EXPECT_TRUE(g.gm()->rateGame->IsDisplayPanel()) << "a new scene may ask again";
    }
}

TEST(RatePrompt, TheStoreLinkIsAnHttpsLink) {
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(std::string(RateGame::StoreUrl()).rfind("https://", 0), 0u);
    EXPECT_TRUE(engine::Device::IsWebUrl(RateGame::StoreUrl()));
}
