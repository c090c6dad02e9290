// The screens drawn for real by the interface toolkit (headless painter): the HUD at the start of a level,
// the result screen in both forms, the toast, and which HUD elements let a drag through to the game.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HeadlessUiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/ToastManager.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

// The game with the interface service, as the program runs it (headless: a 1080 x 1920 canvas).
class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        // The interface service is added before the boot, so it is already there while the scene
        // is built.
        ui = &g.world->AddService<engine::ui::UiSystem>(*g.world);
        g.Boot();
        g.Frames(40);  // past the black mask's fade (0.5 s) and the drag hint's delay
    }

    // Draws the frame's interface and returns what the player reads, in drawing order.
    std::vector<std::string> Texts() {
        // The painter lives as long as the test, so the previous picture is cleared before the
        // next is drawn. FindText afterwards searches the picture drawn here.
        painter.Clear();
        ui->Draw(painter);
        std::vector<std::string> out;
        for (const auto& t : painter.texts()) out.push_back(t.text);
        return out;
    }
    // Draws anew and compares whole texts, so a part of a longer caption doesn't count as shown.
    bool Shows(const std::string& text) {
        auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Turns the middle of the element's rectangle from canvas units into the screen position that
    // touches and raycasts use. A missing element is recorded as a failure and yields a point off
    // the screen, so the test goes on without touching a null node.
    engine::Vec2 CentreOf(const char* path) {
        engine::Node* n = g.world->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? ui->CanvasToScreen(engine::ui::RectOf(*n).worldRect().center()) : engine::Vec2(-1.f);
    }

    // A finger taps the centre of the element at `path` (down one frame, up the next).
    void Tap(const char* path) {
        // Worked out once, before the press: the release goes to the same spot even if the element
        // moves or disappears in between.
        const engine::Vec2 at = CentreOf(path);
        g.world->input().FingerDown(0, at);
        g.Frames(1);
        g.world->input().FingerUp(0, at);
        g.Frames(1);
    }

    // A finger goes down at the first point, slides through the others, 8 frames from one to the next, and
    // lifts at the last (window pixels).
    void Swipe(std::initializer_list<engine::Vec2> path) {
        constexpr int kSteps = 8;
        engine::Input& in = g.world->input();
        const engine::Vec2* at = path.begin();
        in.FingerDown(0, *at);
        g.Frames(1);
        for (const engine::Vec2* to = at + 1; to != path.end(); at = to++)
            for (int i = 1; i <= kSteps; ++i) {
                in.FingerMove(0, *at + (*to - *at) * (float(i) / float(kSteps)));
                g.Frames(1);
            }
        in.FingerUp(0, *at);
        g.Frames(1);
    }

    GameWorld g;
    // The world inside g owns the service, so this pointer is good for as long as the fixture.
    engine::ui::UiSystem* ui = nullptr;
    engine::HeadlessUiPainter painter;
};

}  // namespace

TEST_F(Screens, TheHudShowsTheLevelTheCoinsAndTheDragHintAndNothingHidden) {
    engine::Node* canvas = g.world->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_FALSE(g.gm()->loadingMask->node().activeSelf()) << "the black mask has faded out";

    const auto* level = (Texts(), painter.FindText("LEVEL 1"));
    ASSERT_NE(level, nullptr);
    EXPECT_GT(0.5f * (level->draw.min.y + level->draw.max.y), 1920.f * 0.85f) << "at the top of the screen";
    EXPECT_GE(level->draw.fontSize, engine::ui::kTitleText) << "large";
    EXPECT_TRUE(level->draw.outline) << "white with a dark outline over the view";
    const auto* drag = painter.FindText("DRAG TO SHIELD");
    ASSERT_NE(drag, nullptr);
    EXPECT_GE(drag->draw.fontSize, engine::ui::kBodyText);
    EXPECT_NE(painter.FindText("0"), nullptr) << "the coin count";
    EXPECT_NE(painter.FindText("SKIN"), nullptr) << "the shop button";

    // The other screens' captions, by their keys in the language table.
    for (const char* hidden : {"VICTORY!", "ALMOST", "CONTINUE", "Revive Countdown", "OPTIONS", "LUCKY DRAW", "RATE US",
                               "New Skin", "NEXT"}) {
        EXPECT_EQ(painter.FindText(L::_(hidden)), nullptr) << hidden;
    }
    std::vector<std::string> texts;
    for (const auto& t : painter.texts()) texts.push_back(t.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 1) << "one coin counter at a time";
}

TEST_F(Screens, PlayStartingClearsTheHudButTheCoins) {
    g.gm()->GameStart();
    g.Frames(1);
    const auto texts = Texts();
    // Comparing the whole list catches any leftover text, not just the captions known to this
    // test.
    EXPECT_EQ(texts, (std::vector<std::string>{"0"}));
}

TEST_F(Screens, TheResultScreenDrawsTheFormItWasOpenedIn) {
    struct Case {
        bool success;
        const char* title;
        const char* titleColor;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {true, "VICTORY!", "#FFF731", {"CONTINUE", "LEVEL 1"}, {"AGAIN", "SKIP", "ALMOST"}},
        {false, "ALMOST", "#FFFFFF", {"AGAIN", "SKIP", "LEVEL 1"}, {"CONTINUE", "VICTORY!"}},
    };
    // The captions by their keys in the language table ("LEVEL 1" has no entry: it is shown as it is).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        g.gm()->resultUI->ShowResult(c.success);
        Texts();
        const auto* title = painter.FindText(L::_(c.title));
        ASSERT_NE(title, nullptr);
        engine::Vec4 want;
        ASSERT_TRUE(engine::ui::ParseHtmlColor(c.titleColor, want));
        EXPECT_EQ(title->draw.color, want);
        for (const char* text : c.shown) EXPECT_NE(painter.FindText(L::_(text)), nullptr) << text;
        for (const char* text : c.hidden) EXPECT_EQ(painter.FindText(L::_(text)), nullptr) << text;
    }
    g.gm()->resultUI->ShowUnlockPanel();
    g.Frames(1);
    EXPECT_TRUE(Shows(L::_("New Skin")));
    EXPECT_FALSE(Shows(L::_("AGAIN")));
}

TEST_F(Screens, AToastIsDrawnOverEverything) {
    ToastManager::Show("Hello there", 1.f);
    g.Frames(1);
    const auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    // Texts come in drawing order, and what is drawn last lies on top.
    EXPECT_EQ(texts.back(), "Hello there");
    // The toast was asked to stay for 1 s, so 1.5 s leaves time for it to go.
    g.Run(1.5);
    EXPECT_FALSE(Shows("Hello there"));
}

TEST_F(Screens, DragsOverTheHudsPicturesAndCaptionsReachTheGame) {
    // The touch splitter ignores a touch over the interface: in play, what is drawn over the view must
    // let it through. (Before play the start control covers the view; it leaves when play begins.)
    g.gm()->gp = GamePhase::Play;
    g.Frames(1);
    for (const char* path : {"Canvas/PlayUI/LevelText", "Canvas/PlayUI/PlayImage", "Canvas/PlayUI/CoinBar",
                             "Canvas/PlayUI/DragTips", "Canvas/PlayUI/GuideImg"}) {
        EXPECT_EQ(ui->Raycast(CentreOf(path)), nullptr) << path;
    }
    EXPECT_NE(ui->Raycast(CentreOf("Canvas/PlayUI/ShopBtn")), nullptr) << "the button takes its taps";
    g.gm()->playUI->GameStartHideUI();  // as play does: the wave bar shows where the shop button stood
    g.gm()->playUI->ShowArrowGuide(true);
    g.gm()->playUI->SetWaveProgressActive(true);
    g.Frames(1);
    EXPECT_EQ(ui->Raycast(CentreOf("Canvas/PlayUI/ArrowGui")), nullptr);
    EXPECT_EQ(ui->Raycast(CentreOf("Canvas/PlayUI/ProgressBg")), nullptr);
}

TEST_F(Screens, ATapOnTheViewStartsTheLevelAndTheHudsButtonsStayOnTop) {
    Tap("Canvas/PlayUI/ShopBtn");
    EXPECT_EQ(g.gm()->gp, GamePhase::Prepare) << "the shop button takes its own tap";
    EXPECT_TRUE(g.world->Find("Canvas/ShopUI") != nullptr);
    // The shop has to be closed before the next tap, or it would lie over the view.
    Tap("Canvas/ShopUI/Card/CloseButton");
    EXPECT_EQ(g.world->Find("Canvas/ShopUI"), nullptr);

    // The caption lets touches through, so a tap on it lands on the start control that covers the
    // view.
    Tap("Canvas/PlayUI/LevelText");
    EXPECT_EQ(g.gm()->gp, GamePhase::Play);
    g.Frames(1);
    EXPECT_EQ(g.world->Find("Canvas/PlayUI/StartControl"), nullptr) << "gone, so drags reach the shield";
}

// The drag tip asks for a drag: a swipe over the view starts the level as a tap does, wherever it goes on the way;
// one that ends on a button, or begins on one, presses nothing.
TEST_F(Screens, ASwipeOverTheViewStartsTheLevelAndOneThatEndsOrBeginsOnAButtonDoesNothing) {
    const engine::Vec2 hand = CentreOf("Canvas/PlayUI/GuideImg");
    const engine::Vec2 shop = CentreOf("Canvas/PlayUI/ShopBtn");
    const engine::Vec2 aside{300.f, 0.f};
    struct Case {
        const char* what;
        engine::Vec2 from, via, to;
        bool starts;
    };
    const Case cases[] = {
        {"along the hand's track", hand - aside, hand, hand + aside, true},
        {"across the shop button and back onto the view", hand, shop, hand + aside, true},
        {"from the view onto the shop button", hand, hand - aside, shop, false},
        {"from the shop button onto the view", shop, hand - aside, hand, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.world->LoadScene("PlayScene");
        g.Frames(40);
        ASSERT_EQ(g.gm()->gp, GamePhase::Prepare);
        Swipe({c.from, c.via, c.to});
        EXPECT_EQ(g.gm()->gp, c.starts ? GamePhase::Play : GamePhase::Prepare);
        EXPECT_EQ(g.world->Find("Canvas/ShopUI"), nullptr) << "the shop button was not pressed";
    }
}

// A steering drag that ends over a control of the HUD does not press it: it did not begin there.
TEST_F(Screens, ASteeringDragThatEndsOnAButtonDoesNotPressIt) {
    Tap("Canvas/PlayUI/LevelText");
    ASSERT_EQ(g.gm()->gp, GamePhase::Play);
    g.gm()->playUI->ShowNextButton();
    g.Frames(1);
    const engine::Vec2 next = CentreOf("Canvas/PlayUI/NextButton");
    Swipe({next + engine::Vec2(0.f, 700.f), next});
    EXPECT_FALSE(g.world->sceneLoadPending()) << "the next button did not reload the level";
    EXPECT_EQ(g.gm()->gp, GamePhase::Play);
}

TEST_F(Screens, TheResultScreensButtonsCallTheController) {
    g.gm()->FinishStory();
    g.Frames(1);
    // The level is read before the tap and compared with the stored one after it, so the test
    // holds for whichever level was loaded: from 1, skipping must store 2.
    const int level = g.world->store()->GetInt("Level", 1);
    Tap("Canvas/ResultUI/ResultPanel/Card/SkipBtn");
    g.Frames(1);
    EXPECT_EQ(g.world->store()->GetInt("Level", 1), level + 1) << "skip stores the next level and reloads";
}

TEST_F(Screens, TheDimmingMaskAndTheScreensStopTapsBehindThem) {
    g.gm()->Revenge();
    g.Frames(1);
    EXPECT_TRUE(Shows(L::_("Revive Countdown")));
    const engine::Vec2 centre = ui->canvasSize() * 0.5f;
    EXPECT_NE(ui->Raycast(ui->CanvasToScreen(centre)), nullptr);
    EXPECT_NE(ui->Raycast(ui->CanvasToScreen(engine::Vec2(20.f, 20.f))), nullptr) << "the mask covers the canvas";
}
