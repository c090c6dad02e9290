// The controller's phases and the level lifecycle.
#include "game/core/GameManager.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Haptics.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/UserInput.h"
#include "game/combat/Warrilor.h"
#include "game/core/CameraTrace.h"
#include "game/core/G.h"
#include "game/core/Prepare.h"
#include "game/core/SDKManager.h"
#include "game/core/Scenes.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/economy/LuckPanel.h"
#include "game/economy/LuckyDrawVisit.h"
#include "game/economy/UnlockUI.h"
#include "game/ui/Label.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"

GameManager* GameManager::instance = nullptr;

namespace {

void Show(const engine::Ref<engine::Node>& node, bool enable) {
    if (node) node->SetActive(enable);
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

// [SECTION] hooks

void GameManager::Awake() {
    if (instance && instance != this) {
        engine::LogWarning("a second GameManager in '", node().name, "' removes itself");
        world().Destroy(&node());
        return;
    }
    instance = this;
    camera_ = world().Find("Main Camera");
    if (camera_) {
        originCamraPos = camera_->position();
        originCameraEulerAngle = camera_->eulerAngles();
    } else {
        engine::LogError("GameManager: the scene has no 'Main Camera'");
    }
    DefineOperation("GameStart", [this] { GameStart(); });
    DefineOperation("InvokeDragTip", [this] { InvokeDragTip(); });
    DefineOperation("Revenge", [this] { Revenge(); });
    DefineOperation("FinishStory", [this] { FinishStory(); });
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    SDKManager::ClearSuccessCallback(this);  // it calls into this controller; another's is left alone
    Credit(std::move(flights_));             // a reload cut a coin flight short: the coins were won, so they are kept
    flights_.clear();
}

// The first frame, in this order.
void GameManager::Start() {
    if (!Prepare::isLoadAd) {
        SDKManager::LoadAds();
        Prepare::isLoadAd = true;
    }
    G::dc.Load();
    InitGameData();
    InitUI();
    InitLockItems();
    time().timeScale = G::UNFREEZE_SPEED;
    userInput = std::make_unique<UserInput>(
        [this](engine::Vec2 p) { ControlStart(p); }, [this](engine::Vec2 p) { ControlMove(p); },
        [this](engine::Vec2 p) { ControlStationary(p); }, [this](engine::Vec2 p) { ControlEnd(p); });
    gp = GamePhase::Prepare;
    if (camera_) camera_->SetPosition(originCamraPos + engine::Vec3(0.f, 0.f, -0.5f));
    StartRoutine(LoadingScene(CameraTranslateType::GoBack, G::CAMERA_SCALE_DISTANCE, G::CAMERA_SCALE_DURATION));
    StartRoutine(LoadingMaskFade(0.5f));
    int revenge = Prefs::Get(StoredKeys::Revenge);
    if (playUI) playUI->ShowArrowGuide(false);
    rateGame = rateGamePanel ? rateGamePanel->GetComponent<RateGame>() : nullptr;
    Invoke(revenge == 1 ? "GameStart" : "InvokeDragTip", 0.5f);  // a pending revive plays at once
    EventGameStart();
    InitShowAdPlan();
    // The music obeys the sound setting on every level: it comes back after the victory paused it.
    if (AudioManager::instance) AudioManager::instance->PlayBgm();
    ResumeLuckDraw();
}

void GameManager::Update() {
    if (gp == GamePhase::Play || gp == GamePhase::ThrowShield) {
        if (userInput) userInput->UserControl(world().input());
    } else if (gp == GamePhase::GameOver) {
        StartRoutine(EndOfLevel());  // leaves GameOver at once, so it starts once
    }
#if BULWARK_TEST_CONTROLS
    if (world().input().GetKeyDown(engine::Key::A)) StartRoutine(CameraMove());  // test key
#endif
    CheckOperate();
}

// [SECTION] set-up

void GameManager::InitGameData() {
    curLevel = std::max(1, Prefs::Get(StoredKeys::Level));  // a tampered 0 or less plays, and counts as, level 1
    curSubWave = Prefs::Get(StoredKeys::Wave);
    curLevelData = G::dc.gd.GetLevelData(curLevel);
    swipeBase = G::dc.gd.userControl.swipeControlBase;
}

void GameManager::InitUI() {
    if (playUI) playUI->UpdateUI(curLevel);
    Show(revengUI, false);
    if (coinsText) coinsText->text = G::FormatNum(G::dc.GetCoins());
    ShowEnemys();
}

void GameManager::InitLockItems() {
    lockItemList.clear();
    const GameData& gd = G::dc.gd;
    for (const UnlockGoods& goods : gd.unlockGoodDict) {
        if (goods.unlockOrder == 0) continue;
        if (goods.type == G::UNLOCK_TYPE_SKIN) {
            if (const Skins* skin = gd.skinDict.Get(goods.typeId))
                if (Prefs::Get(StoredKeys::OutfitOwned, skin->iconName) == 0) lockItemList.push_back(goods);
        } else if (goods.type == G::UNLOCK_TYPE_SHIELD) {
            if (const Shields* shield = gd.shieldDict.Get(goods.typeId))
                if (Prefs::Get(StoredKeys::ShieldOwned, shield->iconName) == 0) lockItemList.push_back(goods);
        }
    }
}

// [SECTION] play and death

void GameManager::GameStart() {
    // Once per level: a tap on the start control and the pending revive's
    // delayed start may both come.
    if (gp != GamePhase::Prepare) return;
    CancelInvoke("GameStart");
    CancelInvoke("InvokeDragTip");
    gp = GamePhase::Play;
    Haptics::Feedback(0.5f);
    if (playUI) playUI->GameStartHideUI();
    if (coinsText) coinsText->node().SetActive(false);
    if (arrowSpawner) StartRoutine(arrowSpawner->Fight());  // runs on the controller: the spawner's Stop spares it
}

void GameManager::GameOver() {
    if (gp == GamePhase::GameOver) return;  // the level is already won
    gp = GamePhase::Start;
    Invoke(Prefs::Get(StoredKeys::FirstDeath) == 1 ? "Revenge" : "FinishStory", 1.f);
}

void GameManager::Revenge() {
    gp = GamePhase::Revenge;
    {
        Prefs::Batch together;  // a pending revive is these three keys or none of them
        Prefs::Set(StoredKeys::FirstDeath, 0);
        Prefs::Set(StoredKeys::Revenge, 1);
        Prefs::Set(StoredKeys::LastWave, curWave);
    }
    time().timeScale = G::FREEZE_SPEED;
    SetMaskActive(true, revengUI.get());
    if (playUI) playUI->HideLevelText();
    Show(revengUI, true);
}

void GameManager::FinishStory() {
    time().timeScale = G::UNFREEZE_SPEED;
    Show(revengUI, false);
    if (arrowSpawner) arrowSpawner->Stop();  // its routines, its volleys and waveStart; no wave starts after
    if (resultUI) resultUI->ShowResult(false);
}

// [SECTION] a won level

engine::Routine GameManager::EndOfLevel() {
    gp = GamePhase::Start;
    co_await engine::Wait(0.8);
    if (engine::Node* squad = world().Find("Enemys_Location"))
        for (auto& member : squad->children()) member->SetActive(false);
    if (camera_) {
        camera_->SetPosition(originCamraPos);
        camera_->SetEulerAngles(originCameraEulerAngle);
        CameraTrace::Record(camera_, "origin", "cut");
    }
    StartRoutine(CameraMove());
}

void GameManager::ContinueGame() {
    ShowResult();
    InitGameData();
    if (playUI) playUI->UpdateUI(curLevel);
    Prefs::Set(StoredKeys::FirstDeath, 1);
    ResetRevengeStatus();
}

void GameManager::ShowResult() {
    Tap();
    if (resultUI) resultUI->ShowResult(true);
    if (rateGame) rateGame->IsDisplayPanel();  // the rate prompt is asked when the victory opens
}

void GameManager::ResetRevengeStatus() {
    Prefs::Batch together;
    Prefs::Set(StoredKeys::FirstDeath, 1);
    Prefs::Set(StoredKeys::LastWave, 0);
    Prefs::Set(StoredKeys::Revenge, 0);
}

// [SECTION] moving on

void GameManager::NextLevel(bool isSkip) {
    engine::LogInfo(isSkip ? "True" : "False");
    Tap();
    if (playUI) playUI->ShowNextButton();
    const int n = G::dc.gd.luckyDraw.showInterval;
    if (!isSkip && n > 0 && curLevel % n == 0) {  // the level tested is the one just finished
        Prefs::Batch together;                    // the next level and the draw it earned reach the file together
        AddLevel();
        EnterLuckDraw(true);
        return;
    }
    AddLevel();
    if (isSkip)
        ReloadLevel();
    else
        ShowUnlockPanel();
}

void GameManager::AddLevel() { Prefs::Set(StoredKeys::Level, curLevel < INT_MAX ? curLevel + 1 : curLevel); }

void GameManager::ShowUnlockPanel() {
    // Nothing left to work towards from "CurUnlockId" on (every goods owned, or only earlier ones locked):
    // no panel, straight on.
    if (UnlockUI::TargetOrder(lockItemList, Prefs::Get(StoredKeys::CurUnlockId), G::dc.gd.unlockGoodDict.size()) == 0) {
        ReloadLevel();
        return;
    }
    if (resultUI) resultUI->ShowUnlockPanel();
    Prefs::Add(StoredKeys::FirstPlanRetryLevelCount, 1);
}

void GameManager::ReloadLevel() {
    IsInterstitialAd();  // its answer is not used: the call advances the plan's counters
    ResetRevengeStatus();
    world().LoadScene(world().activeScene());
}

void GameManager::AddMoney(int amount) {
    G::dc.AddCoins(amount);
    G::dc.Save();
    if (coinsText) coinsText->text = G::FormatNum(G::dc.GetCoins());
    if (playUI) playUI->UpdateUI(curLevel);
}

void GameManager::Credit(std::list<CoinFlight> flights) {
    if (flights.empty()) return;
    {
        Prefs::Batch together;  // the coins and what they settle reach the file together, or neither does
        for (CoinFlight& flight : flights) {
            G::dc.AddCoins(flight.amount);
            if (flight.credited) flight.credited();
        }
        G::dc.Save();
    }
    Prefs::Flush();
    if (coinsText) coinsText->text = G::FormatNum(G::dc.GetCoins());
    if (playUI) playUI->UpdateUI(curLevel);
}

// [SECTION] panels

void GameManager::EnterShop(bool enable) {
    if (playUI) playUI->SetActive(!enable);
    if (!enable) {  // the shop may have changed the balance the counters show
        if (playUI) playUI->UpdateUI(curLevel);
        if (coinsText) coinsText->text = G::FormatNum(G::dc.GetCoins());
    }
    if (resultUI) resultUI->node().SetActive(false);
    if (settingsUI) settingsUI->node().SetActive(false);
    Show(shopUI, enable);
    Show(shopBg, enable);
}

void GameManager::EnterLuckDraw(bool enable) {
    ShowLuckDraw(enable);
    if (enable && luckPanel) {
        luckPanel->luckyNum = 1;
        luckPanel->Init(TurntableType::SmallTurntable);
    }
}

void GameManager::ShowLuckDraw(bool enable) {
    if (playUI) playUI->SetActive(!enable);
    if (resultUI) resultUI->node().SetActive(false);
    if (settingsUI) settingsUI->node().SetActive(false);
    if (coinsText) coinsText->node().SetActive(true);
    Show(luckDrawUI, enable);
    Show(luckDrawUIBg, enable);
}

void GameManager::ResumeLuckDraw() {
    const LuckyDrawVisit visit = LuckyDrawVisit::Stored();
    if (!visit.open() || !luckPanel) return;
    ShowLuckDraw(true);
    if (!luckPanel->Resume(visit)) ShowLuckDraw(false);  // nothing left to spin: the level as usual
}

void GameManager::ShowSettings() {
    Tap();
    if (settingsUI) settingsUI->Show();
}

void GameManager::GoToShopScene() {
    Tap();
    world().LoadScene(Scenes::SHOP_SCENE);
}

bool GameManager::IsFruitLevel() const { return curLevelData.special == G::LEVEL_TYPE_FRUITS; }

bool GameManager::IsCoinLevel() const { return curLevelData.special == G::LEVEL_TYPE_COINS; }

void GameManager::GameFinishUISetting() {
    if (!playUI) return;
    playUI->SetWaveProgressActive(false);
    playUI->SetWaveProgressValue(0.f);
}

void GameManager::Tap() {
    if (AudioManager::instance) AudioManager::instance->Tap();
}
