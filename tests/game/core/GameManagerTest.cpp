// The level lifecycle of the play scene, driven through the headless engine: the first frame, the start
// of play, a death with the revive offer and the failure screen, the won level and moving on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/trace/Trace.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Character.h"
#include "game/combat/UserInput.h"
#include "game/combat/Warrilor.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/economy/LuckPanel.h"
#include "game/throw/EnemyDatas.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

bool Active(const engine::Node* n) { return n && n->activeInHierarchy(); }
bool Active(const engine::Ref<engine::Node>& n) { return Active(n.get()); }

// The frame after which game time has reached `seconds` since the first frame (frames of 0.02 s).
int FramesUntil(double seconds) { return static_cast<int>(std::ceil(seconds / 0.02 - 1e-9)); }

}  // namespace

TEST(GameManagerLifecycle, FirstFrameLoadsTheLevelAndWaitsInPrepare) {
    GameWorld g;
    g.UseData([](nlohmann::json& d) { d["levels"][1]["special"] = "Fruits"; });
    const nlohmann::json data = testkit::PackagedData();
    g.prefs().SetInt("Level", 2);
    g.prefs().SetInt("coins", 1500);
    g.prefs().SetInt("outfit_index_outfit_2", 1);  // owned: not in the unlock list
    g.Boot();
    g.world->time().timeScale = 0.5f;
    engine::Node* camera = g.world->Find("Main Camera");
    const engine::Vec3 origin = camera->position();
    g.Frames(1);
    const float dt = g.world->time().deltaTime();  // the first frame still ran at the old time scale

    GameManager* gm = g.gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gp, GamePhase::Prepare);
    EXPECT_EQ(G::dc.gd.levels.size(), data["levels"].size()) << "the game data was loaded";
    EXPECT_EQ(gm->curLevel, 2);
    EXPECT_EQ(gm->curSubWave, 1);
    EXPECT_EQ(gm->curLevelData.id, 2);
    EXPECT_EQ(gm->curLevelData.special, "Fruits");
    EXPECT_TRUE(gm->IsFruitLevel());
    EXPECT_FLOAT_EQ(gm->swipeBase, 400.f);
    EXPECT_EQ(gm->coinsText->text, "1.5K");
    EXPECT_EQ(gm->playUI->levelText->text, "LEVEL 2");
    EXPECT_FALSE(Active(gm->revengUI));
    EXPECT_FALSE(Active(gm->playUI->arrowGui));
    EXPECT_NE(gm->rateGame, nullptr);
    EXPECT_NE(gm->userInput, nullptr);
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.f);

    // The squad of level 2: its enemies at their places under the anchor.
    engine::Node* squad = g.world->Find("Enemys_Location");
    const nlohmann::json& ids = data["levels"][1]["enemys"];
    ASSERT_EQ(squad->childCount(), static_cast<int>(ids.size()));
    for (int i = 0; i < squad->childCount(); ++i) {
        engine::Node* member = squad->GetChild(i);
        const int id = ids[static_cast<size_t>(i)];
        EXPECT_TRUE(member->activeSelf());
        EXPECT_EQ(member->GetComponent<EnemyDatas>()->id, id);
        EXPECT_FLOAT_EQ(member->localPosition.x, G::dc.gd.enemyDict.Find(id)->localX);
    }

    // Every unlock-sequence item not owned: all but the two defaults, minus the owned outfit 2.
    EXPECT_EQ(gm->lockItemList.size(), G::dc.gd.unlockGoods.size() - 3);
    for (const UnlockGoods& item : gm->lockItemList) {
        EXPECT_NE(item.unlockOrder, 0);
        EXPECT_FALSE(item.type == "skin" && item.typeId == 2);
    }

    // The opening slide's first step has replaced the first frame's -0.5 placement.
    EXPECT_NEAR(camera->position().z, origin.z - 0.98f + dt * 0.98f / 0.5f, 1e-4f);
    EXPECT_NEAR(gm->loadingMask->color.w, 1.f - dt / 0.5f, 1e-5f);

    // What the first frame shows from outside, in order: the squad placed, the phase, the camera's slide
    // beginning, then the start event (the music already started with the start-up scene's frame, frame 1,
    // and goes on).
    std::vector<std::string> kinds;
    for (auto& e : g.world->trace().events())
        if (e.frame == 2) kinds.push_back(e.event);
    std::vector<std::string> shown(ids.size(), "enemy");
    shown.insert(shown.end(), {"phase", "camera", "analytics"});
    EXPECT_EQ(kinds, shown);
    ASSERT_FALSE(g.world->trace().Of("sound").empty());
    EXPECT_EQ(g.world->trace().Of("sound")[0].frame, 1);
    EXPECT_EQ(g.world->trace().Of("analytics")[0].fields["value"], "Level_2");
}

TEST(GameManagerLifecycle, DragTipAfterHalfASecondOrPlayAtOnceOnARevive) {
    struct Case {
        int revenge;
        GamePhase phaseAfter;
        bool dragTip;
    };
    for (const Case& c : {Case{0, GamePhase::Prepare, true}, Case{1, GamePhase::Play, false}}) {
        SCOPED_TRACE("Revenge = " + std::to_string(c.revenge));
        GameWorld g;
        g.prefs().SetInt("Revenge", c.revenge);
        g.prefs().SetInt("LastWave", 2);
        g.Boot();
        // Start runs on frame 1 (game time 0.02); the delayed call is due 0.5 s later.
        g.Frames(FramesUntil(0.52) - 1);
        EXPECT_EQ(g.gm()->gp, GamePhase::Prepare);
        EXPECT_FALSE(Active(g.gm()->playUI->dragTips ? &g.gm()->playUI->dragTips->node() : nullptr));
        g.Frames(1);
        EXPECT_EQ(g.gm()->gp, c.phaseAfter);
        g.Frames(50);
        EXPECT_EQ(Active(&g.gm()->playUI->dragTips->node()), c.dragTip);
        EXPECT_EQ(Active(g.gm()->playUI->guideImg), c.dragTip);
        if (c.revenge == 1) {
            EXPECT_EQ(g.gm()->curWave, 2) << "the replay resumes at the stored wave";
        }
    }
}

TEST(GameManagerLifecycle, ADeathAfterTheLevelIsWonChangesNothing) {
    GameWorld g;
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.gm()->gp = GamePhase::GameOver;  // as the throw line sets it
    size_t writes = g.world->trace().Of("store").size();
    g.gm()->GameOver();
    EXPECT_EQ(g.gm()->gp, GamePhase::GameOver);
    EXPECT_FALSE(g.gm()->IsInvoking("Revenge"));
    EXPECT_FALSE(g.gm()->IsInvoking("FinishStory"));
    g.Run(1.5);
    EXPECT_EQ(g.world->trace().Of("store").size(), writes);
    EXPECT_FALSE(Active(g.gm()->revengUI));
    EXPECT_FALSE(Active(&g.gm()->resultUI->node()));
}

// Play starts, the warrior is killed in wave 1: the revive offer opens 1 s later and freezes time.
static void DieInWave(GameWorld& g, int wave) {
    g.gm()->GameStart();
    g.gm()->curWave = wave;  // the spawner has advanced so far
    g.gm()->warrilor->character->isDie = true;
    g.gm()->GameOver();
}

TEST(GameManagerLifecycle, FirstDeathOffersAReviveThatResumesAtTheWaveReached) {
    GameWorld g;
    g.Boot();
    g.Frames(30);
    GameManager* first = g.gm();
    DieInWave(g, 1);
    EXPECT_EQ(first->gp, GamePhase::Start);
    g.Frames(FramesUntil(1.0) - 1);
    EXPECT_EQ(first->gp, GamePhase::Start) << "the offer waits 1 s";
    g.Frames(1);
    EXPECT_EQ(first->gp, GamePhase::Revenge);
    EXPECT_EQ(g.prefs().GetInt("first_death", -1), 0);
    EXPECT_EQ(g.prefs().GetInt("Revenge", -1), 1);
    EXPECT_EQ(g.prefs().GetInt("LastWave", -1), 1);
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 0.f);
    EXPECT_TRUE(Active(first->revengUI));
    EXPECT_EQ(first->mask->node().parent(), first->revengUI);
    EXPECT_EQ(first->mask->node().GetSiblingIndex(), 0) << "the dimming mask is drawn behind the panel";
    EXPECT_FALSE(first->playUI->levelText->node().activeSelf());

    g.Run(5.0);  // frozen: nothing moves on while the offer is open
    EXPECT_EQ(first->gp, GamePhase::Revenge);
    std::vector<std::string> invoked = g.Invoked();
    std::erase(invoked, "ChangePingTaiColor");  // the set piece's, 0.3 s in
    EXPECT_TRUE(invoked == (std::vector<std::string>{"ExchangeShield", "InvokeDragTip", "Revenge"}))
        << "the warrior dresses 0.2 s in, then only the controller's own calls";

    // The revive screen accepts: time runs again and the play scene reloads.
    g.world->time().timeScale = 1.f;
    g.world->LoadScene("PlayScene");
    g.Frames(1);
    ASSERT_NE(g.gm(), nullptr);
    EXPECT_EQ(g.world->trace().Of("scene_load").size(), 3u);  // start-up, play, reload
    EXPECT_EQ(g.gm()->userInput, nullptr) << "a new controller, not started yet";
    g.Frames(1);
    EXPECT_EQ(g.gm()->gp, GamePhase::Prepare);
    g.Run(0.5);
    EXPECT_EQ(g.gm()->gp, GamePhase::Play);
    EXPECT_EQ(g.gm()->curWave, 1);
    EXPECT_FALSE(g.gm()->playUI->dragTips->node().activeSelf());
    EXPECT_EQ(g.prefs().GetInt("first_death", -1), 0) << "the level's one revive is used";
}

// A pending revive is three keys; a crash or a second copy of the game must never find only some of them.
TEST(GameManagerLifecycle, TheReviveKeysReachTheFileTogether) {
    GameWorld g;
    g.Boot();
    g.Frames(30);
    auto traced = g.prefs().onWrite;
    std::vector<std::vector<int>> onFile;  // first_death, Revenge, LastWave in the file at each reported write
    g.prefs().onWrite = [&](std::string_view key, const nlohmann::json& value) {
        if (traced) traced(key, value);
        auto file = engine::Store::Open(g.prefs().file().parent_path());
        onFile.push_back({file->GetInt("first_death", -1), file->GetInt("Revenge", -1), file->GetInt("LastWave", -1)});
    };
    DieInWave(g, 2);
    g.Frames(FramesUntil(1.0));
    ASSERT_EQ(g.gm()->gp, GamePhase::Revenge);
    EXPECT_EQ(onFile, (std::vector<std::vector<int>>(3, {0, 1, 2})));
    onFile.clear();
    g.gm()->ResetRevengeStatus();
    EXPECT_EQ(onFile, (std::vector<std::vector<int>>(3, {1, 0, 0})));
}

TEST(GameManagerLifecycle, ASecondDeathInTheLevelEndsInTheFailureScreen) {
    GameWorld g;
    g.Boot();
    g.Frames(30);
    DieInWave(g, 0);
    g.Run(1.0);
    g.world->time().timeScale = 1.f;
    g.world->LoadScene("PlayScene");
    g.Frames(2);
    g.Run(0.5);
    ASSERT_EQ(g.gm()->gp, GamePhase::Play);

    DieInWave(g, 2);
    g.Frames(FramesUntil(1.0));
    EXPECT_EQ(g.Invoked().back(), "FinishStory");
    EXPECT_EQ(g.gm()->gp, GamePhase::Start) << "the failure leaves the phase where it is";
    EXPECT_TRUE(Active(&g.gm()->resultUI->node()));
    EXPECT_FALSE(g.gm()->resultUI->isSuccess);
    EXPECT_FALSE(Active(g.gm()->revengUI));
    EXPECT_FALSE(g.gm()->arrowSpawner->waveStart);
    EXPECT_FLOAT_EQ(g.world->time().timeScale, 1.f);
    EXPECT_EQ(g.prefs().GetInt("Revenge", -1), 1) << "only a reload or the finished waves clear the revive";
}

TEST(GameManagerLifecycle, AWonLevelRunsToTheNextPlatformAndShowsTheVictory) {
    GameWorld g;
    g.prefs().SetInt("first_death", 0);
    g.prefs().SetInt("Revenge", 1);
    g.prefs().SetInt("LastWave", 2);
    g.Boot();
    g.Frames(30);
    GameManager* gm = g.gm();
    gm->gp = GamePhase::GameOver;  // the thrown shield has done its work
    g.Frames(1);
    EXPECT_EQ(gm->gp, GamePhase::Start);
    engine::Node* squad = g.world->Find("Enemys_Location");
    g.Frames(FramesUntil(0.8) - 1);
    EXPECT_TRUE(squad->GetChild(0)->activeSelf());
    g.Frames(1);
    for (auto& member : squad->children()) EXPECT_FALSE(member->activeSelf());
    EXPECT_TRUE(gm->warrilor->running);
    EXPECT_NEAR(gm->warrilor->node().localPosition.z, 2.15f, 1e-5f);

    g.Run(3.6);  // the 3 s run and the 0.5 s wait before the result
    EXPECT_FALSE(gm->warrilor->running);
    EXPECT_NEAR(gm->warrilor->GetCharacter()->localPosition.z, 6.962f, 0.06f);
    EXPECT_TRUE(Active(&gm->resultUI->node()));
    EXPECT_TRUE(gm->resultUI->isSuccess);
    EXPECT_EQ(g.prefs().GetInt("first_death", -1), 1);
    EXPECT_EQ(g.prefs().GetInt("Revenge", -1), 0);
    EXPECT_EQ(g.prefs().GetInt("LastWave", -1), 0);
    std::vector<std::string> clips;
    for (auto& e : g.world->trace().Of("sound"))
        if (e.fields["clip"] != "music") clips.push_back(e.fields["clip"]);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front(), "run");
    auto victory = std::find(clips.begin(), clips.end(), "victory");
    auto tap = std::find(clips.begin(), clips.end(), "tap");
    ASSERT_NE(victory, clips.end());
    EXPECT_LT(victory, tap) << "the result opens with the tap sound after the victory";
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "fireworks1") +
                  std::count(clips.begin(), clips.end(), "fireworks2") +
                  std::count(clips.begin(), clips.end(), "fireworks3"),
              2)
        << "fireworks 0 and 1 have gone off; the third comes 3.7 s into the run";
}

#if BULWARK_TEST_CONTROLS  // a test key (TestControlsTest.cpp holds that a build without them has none)
TEST(GameManagerLifecycle, KeyAStartsTheEndOfLevelRunInAnyPhase) {
    GameWorld g;
    g.Boot();
    g.Frames(30);
    g.gm()->GameStart();
    g.world->input().KeyPress(engine::Key::A);
    g.Frames(1);
    EXPECT_TRUE(g.gm()->warrilor->running);
    EXPECT_EQ(g.gm()->gp, GamePhase::Play);
}
#endif

TEST(GameManagerLifecycle, NextLevelOpensTheLuckyDrawEveryIntervalLevelsElseTheUnlockPanel) {
    struct Case {
        int showInterval;
        int level;
        bool luckyDraw;
    };
    for (const Case& c : {Case{3, 3, true}, Case{3, 6, true}, Case{3, 4, false}, Case{0, 3, false}}) {
        SCOPED_TRACE("showInterval " + std::to_string(c.showInterval) + ", level " + std::to_string(c.level));
        GameWorld g;
        g.UseData([&](nlohmann::json& d) { d["luckyDraw"]["showInterval"] = c.showInterval; });
        g.prefs().SetInt("Level", c.level);
        g.Boot();
        g.Frames(1);
        GameManager* gm = g.gm();
        gm->NextLevel(false);
        EXPECT_EQ(g.prefs().GetInt("Level"), c.level + 1);
        EXPECT_TRUE(gm->playUI->nextButton->activeSelf());
        EXPECT_EQ(Active(gm->luckDrawUI), c.luckyDraw);
        EXPECT_EQ(Active(gm->luckDrawUIBg), c.luckyDraw);
        EXPECT_EQ(gm->luckPanel->typeValueList.size(), c.luckyDraw ? 6u : 0u) << "the first wheel is set up";
        EXPECT_EQ(gm->playUI->node().activeSelf(), !c.luckyDraw);
        EXPECT_EQ(Active(gm->resultUI->unlockPanel), !c.luckyDraw);
        EXPECT_EQ(g.prefs().GetInt("FirstPlanRetryLevelCount"), c.luckyDraw ? 0 : 1);
        EXPECT_FALSE(g.world->sceneLoadPending());
        if (c.luckyDraw) {
            EXPECT_EQ(gm->luckPanel->luckyNum, 1);
        }
    }
}

TEST(GameManagerLifecycle, WithEveryItemOwnedNextLevelReloadsAtOnce) {
    GameWorld g;
    const nlohmann::json data = testkit::PackagedData();
    for (const auto& s : data["shields"]) g.prefs().SetInt("shield_index_" + s["iconName"].get<std::string>(), 1);
    for (const auto& s : data["skins"]) g.prefs().SetInt("outfit_index_" + s["iconName"].get<std::string>(), 1);
    g.Boot();
    g.Frames(1);
    EXPECT_TRUE(g.gm()->lockItemList.empty());
    g.gm()->NextLevel(false);
    EXPECT_TRUE(g.world->sceneLoadPending());
    EXPECT_FALSE(Active(g.gm()->resultUI->unlockPanel));
    g.Frames(1);
    EXPECT_EQ(g.world->trace().Of("scene_load").size(), 3u);  // start-up, play, reload
    g.Frames(1);
    EXPECT_EQ(g.gm()->curLevel, 2);
}

TEST(GameManagerLifecycle, SkippingTwiceInOneSceneStoresTheSameNextLevel) {
    GameWorld g;
    g.prefs().SetInt("Level", 2);
    g.Boot();
    g.Frames(1);
    g.gm()->NextLevel(true);
    g.gm()->NextLevel(true);
    EXPECT_EQ(g.Writes("Level"), (std::vector<nlohmann::json>{3, 3}));
    EXPECT_TRUE(g.world->sceneLoadPending());
    g.Frames(2);
    EXPECT_EQ(g.gm()->curLevel, 3);
}

TEST(GameManagerLifecycle, ASecondControllerRemovesItself) {
    GameWorld g;
    g.Boot();
    g.Frames(1);
    GameManager* first = g.gm();
    engine::Node* intruder = g.world->CreateNode("Second");
    intruder->AddComponent<GameManager>();
    EXPECT_TRUE(intruder->destroyed());
    EXPECT_EQ(g.gm(), first);
}

// The advertisement bridge's callback calls into the controller that set it: a second controller that
// removes itself must leave the live one's callback alone, and the live one clears its own when it goes.
TEST(GameManagerLifecycle, OnlyTheControllerThatSetTheAdCallbackClearsIt) {
    GameWorld g;
    g.Boot();
    g.Frames(1);
    GameManager* first = g.gm();
    int granted = 0;
    first->_callback = [&] { ++granted; };
    first->LoadSceneCallBack();
    engine::Node* intruder = g.world->CreateNode("Second");
    intruder->AddComponent<GameManager>();
    g.Frames(1);  // the intruder is destroyed at the end of the frame
    ASSERT_TRUE(SDKManager::successCallback);
    SDKManager::successCallback();
    EXPECT_EQ(granted, 1);
    g.world->Destroy(&first->node());
    g.Frames(1);
    EXPECT_FALSE(SDKManager::successCallback) << "it would call into a controller that is gone";
}

TEST(GameManagerLifecycle, AddMoneyCreditsSavesAndRefreshesTheCounters) {
    GameWorld g;
    g.prefs().SetInt("coins", 900);
    g.Boot();
    g.Frames(1);
    g.gm()->AddMoney(600);
    EXPECT_EQ(g.prefs().GetInt("coins"), 1500);
    EXPECT_EQ(g.gm()->coinsText->text, "1.5K");
    EXPECT_EQ(g.gm()->playUI->coinText->text, "1.5K");
    EXPECT_EQ(g.prefs().GetString("data_center"), R"({"keys":[],"values":[]})");
}

TEST(GameManagerLifecycle, AStartBeforeThePendingDelayedStartPlaysTheLevelOnce) {
    for (int revenge : {0, 1}) {
        SCOPED_TRACE("Revenge = " + std::to_string(revenge));
        GameWorld g;
        g.prefs().SetInt("Revenge", revenge);
        g.Boot();
        g.Frames(5);
        g.gm()->GameStart();  // the player's tap, before the 0.5 s delayed call
        g.Run(1.0);
        const auto phases = g.Phases();
        EXPECT_EQ(std::count(phases.begin(), phases.end(), "Play"), 1);
        EXPECT_FALSE(Active(&g.gm()->playUI->dragTips->node())) << "no drag tip over a level in play";
    }
}

TEST(GameManagerLifecycle, ATamperedLevelBelowOnePlaysAndCountsAsLevelOne) {
    GameWorld g;
    g.prefs().SetInt("Level", -3);
    g.Boot();
    g.Frames(2);
    EXPECT_EQ(g.gm()->curLevel, 1);
    g.gm()->NextLevel(true);
    EXPECT_EQ(g.prefs().GetInt("Level", 0), 2);
}

TEST(GameManagerLifecycle, SceneReferencesReadEmptyOnceTheirTargetsAreDestroyed) {
    GameWorld g;
    g.Boot();
    g.Frames(2);
    GameManager* gm = g.gm();
    g.world->Destroy(gm->shopUI.get());
    g.world->Destroy(gm->shopBg.get());
    g.world->Destroy(&gm->arrowSpawner->node());
    g.world->Destroy(gm->playUI.get());  // a component destroyed alone
    g.Frames(1);
    EXPECT_TRUE(gm->shopUI == nullptr);
    EXPECT_TRUE(gm->shopBg == nullptr);
    EXPECT_TRUE(gm->arrowSpawner == nullptr);
    EXPECT_TRUE(gm->playUI == nullptr);
    gm->EnterShop(true);  // reads the emptied references, never the freed objects
}

// The idle timer counts the game seconds since the last touch: a held finger or mouse button keeps it at
// zero, a lifted or a cancelled touch lets it run again, an advertisement playing holds it at zero, and past
// the idle limit (advertisements on) it starts over, as the idle advertisement would.
TEST(GameManagerLifecycle, TheIdleTimerCountsTheSecondsSinceTheLastTouch) {
    for (int adsOn : {1, 0}) {
        SCOPED_TRACE("masterSwitch " + std::to_string(adsOn));
        GameWorld g;
        g.UseData([adsOn](nlohmann::json& d) {
            d["adsConfig"]["noOperateOnline"] = 1;
            d["adsConfig"]["masterSwitch"] = adsOn;
        });
        g.Boot();
        g.Frames(1);
        GameManager* gm = g.gm();
        engine::Input& in = g.world->input();
        auto timerAfter = [&](int frames) {
            g.Frames(frames);
            return gm->noOperateTimer;
        };
        const float idle = timerAfter(0);
        EXPECT_NEAR(timerAfter(20), idle + 0.4f, 1e-4f);

        in.FingerDown(0, {500.f, 700.f});
        EXPECT_EQ(timerAfter(1), 0.f);
        EXPECT_EQ(timerAfter(10), 0.f) << "held";
        in.FingerUp(0, {500.f, 700.f});
        EXPECT_NEAR(timerAfter(5), 0.1f, 1e-4f) << "counted from the frame it lifted";

        in.FingerDown(0, {500.f, 700.f});
        EXPECT_EQ(timerAfter(1), 0.f);
        engine::InputFrame cancelled;
        cancelled.touches.push_back(engine::Touch{0, engine::TouchPhase::Canceled, {500.f, 700.f}, {}});
        in.Play(cancelled);
        EXPECT_NEAR(timerAfter(1), 0.02f, 1e-5f) << "a cancelled touch is no longer held";

        in.MouseButton(0, true);
        EXPECT_EQ(timerAfter(3), 0.f);
        in.MouseButton(0, false);
        G::isPlaying = true;
        EXPECT_EQ(timerAfter(10), 0.f) << "while an advertisement plays";
        G::isPlaying = false;

        float longest = 0.f;
        for (int i = 0; i < 100; ++i) longest = std::max(longest, timerAfter(1));
        if (adsOn)
            EXPECT_LE(longest, 1.f + 0.02f) << "it starts over once past the limit";
        else
            EXPECT_NEAR(longest, 2.f, 0.03f) << "with advertisements off it just counts";
    }
}
