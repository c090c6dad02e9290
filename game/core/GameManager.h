#pragma once
// The controller of the play scene: one per loaded play scene, reached through `instance`. It owns the
// level from the scene's load to the next load: loads the game data and stored progress, places the squad,
// keeps the phase, starts the waves, answers a death with the revive offer or the failure screen, runs the
// end of a won level and moves on to the next level, the unlock panel or the lucky draw. Every level change,
// retry, skip and revive reloads the whole play scene.
//
// The class is spread over four files by concern: GameManager.cpp (phases and level lifecycle),
// GameManagerControl.cpp (touch routing and shield steering), GameManagerStaging.cpp (squad, camera and
// transitions), GameManagerAds.cpp (interstitial plan and analytics events).
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/CameraTranslateType.h"
#include "game/core/ShowAdPlan.h"
#include "game/core/TracedPhase.h"
#include "game/data/LevelData.h"
#include "game/data/UnlockGoods.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine
class ArrowSpawner;
class Label;
class LuckPanel;
class Picture;
class PlayUI;
class RateGame;
class ResultUI;
class SettingsUI;
class UserInput;
class Warrilor;

class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    // [SECTION] fields, in the order of the design (scene: a reference the scene builder wires)
    static GameManager* instance;                 ///< the live controller; empty once it is destroyed
    engine::Ref<SettingsUI> settingsUI;           ///< scene
    engine::Ref<PlayUI> playUI;                   ///< scene
    engine::Ref<ResultUI> resultUI;               ///< scene
    std::string flyCoinPrefab;                    ///< template path of one flying coin (scene)
    engine::Ref<engine::Node> enemyCameraParent;  ///< scene: the camera stations of the enemy tour
    engine::Ref<engine::Node> enemyParent;        ///< scene: the set-piece enemies
    std::string warrilorPrefab;                   ///< template path of a fresh warrior (scene)
    engine::Ref<engine::Node> revengUI;           ///< scene: the revive screen
    engine::Ref<engine::Node> shopUI;             ///< scene
    engine::Ref<engine::Node> shopBg;             ///< scene
    engine::Ref<engine::Node> rateGamePanel;      ///< scene: carries RateGame
    engine::Ref<engine::Node> luckDrawUI;         ///< scene
    engine::Ref<engine::Node> luckDrawUIBg;       ///< scene
    engine::Ref<engine::Node> stuff;              ///< scene: where a fresh warrior is placed
    engine::Ref<engine::Node> celebrationFx;      ///< scene: its children are the celebration effects
    TracedPhase gp;                               ///< the phase; Prepare at construction
    engine::Ref<Warrilor> warrilor;               ///< scene
    engine::Ref<ArrowSpawner> arrowSpawner;       ///< scene
    std::unique_ptr<UserInput> userInput;         ///< made on the first frame
    LevelData curLevelData;
    engine::Ref<Picture> mask;         ///< scene: the dimming mask behind panels
    engine::Ref<Picture> loadingMask;  ///< scene: the black mask faded out on arrival
    engine::Vec2 startPos{0.f};        ///< where the current drag began, pixels
    int curLevel = 0;                  ///< from 1
    int curSubWave = 0;                ///< from 1; kept by the spawner
    int curWave = 0;                   ///< from 0; kept by the spawner
    float prevShieldAniNormalizedTime = 0.5f;
    float curShieldAniNormalizedTime = 0.f;
    float swipeBase = 0.f;
    bool playerRotated = false;
    engine::Vec3 originCamraPos{0.f};  ///< the camera's position at creation
    engine::Vec3 originCameraEulerAngle{0.f};
    engine::Ref<RateGame> rateGame;              ///< found on rateGamePanel on the first frame
    engine::Ref<Label> coinsText;                ///< scene: the coin counter shown outside play
    engine::Ref<LuckPanel> luckPanel;            ///< scene
    std::vector<UnlockGoods> lockItemList;       ///< what the unlock progress can still hand out
    engine::Ref<engine::Animator> coinTextAnim;  ///< scene: the coin counter's animation (trigger "Blow")
    ShowAdPlan adPlan = ShowAdPlan::FirstPlan;
    float noOperateTimer = 0.f;  ///< seconds without a touch
    std::function<void()> _callback;
    std::string _placement;

    // [SECTION] phases and level lifecycle
    /// Play begins: phase Play and the waves start.
    void GameStart();
    /// A death: phase Start, then the revive offer (first death) or the failure screen after 1 s. Nothing
    /// when the level is already won.
    void GameOver();
    /// Opens the revive offer: stores the revive state and freezes time.
    void Revenge();
    /// Ends the level as failed: stops the spawner and opens the failure screen.
    void FinishStory();
    /// The warrior has arrived on the next platform: the result of the won level.
    void ContinueGame();
    void ShowResult();
    /// first_death = 1, LastWave = 0, Revenge = 0.
    void ResetRevengeStatus();
    /// Stores the next level and opens what follows (a skip reloads at once).
    void NextLevel(bool isSkip = false);
    /// Stores "Level" = curLevel + 1 (curLevel itself stays).
    void AddLevel();
    /// The unlock panel, or a reload when nothing is left to unlock.
    void ShowUnlockPanel();
    /// Reloads the play scene.
    void ReloadLevel();
    /// Credits coins and refreshes the counters.
    void AddMoney(int amount);
    void EnterShop(bool enable);
    void EnterLuckDraw(bool enable);
    /// Reopens a lucky draw the program's end cut short (stored as LuckyDrawVisit), before the level.
    void ResumeLuckDraw();
    void ShowSettings();
    void GoToShopScene();
    bool IsFruitLevel() const;
    bool IsCoinLevel() const;
    const LevelData& CurrentLevelData() const { return curLevelData; }
    /// The last wave is over: hides the HUD's wave progress and empties it.
    void GameFinishUISetting();
    void InitGameData();
    void InitUI();
    void InitLockItems();

    // [SECTION] touch routing and shield steering
    void ControlStart(engine::Vec2 pos);
    void ControlMove(engine::Vec2 pos);
    void ControlStationary(engine::Vec2 pos);
    void ControlEnd(engine::Vec2 pos);
    void GamePlayMove(engine::Vec2 pos);
    /// Puts the shield at the position a horizontal drag of `delta` pixels reaches.
    void RotateShield(float delta);
    void ResetStartPos(engine::Vec2 pos) { startPos = pos; }
    /// Shows the HUD's drag hint.
    void InvokeDragTip();
    /// The idle timer, once a frame.
    void CheckOperate();

    // [SECTION] squad, camera and transitions
    /// Places the level's squad under "Enemys_Location".
    void ShowEnemys();
    /// The camera slides `distance` along the depth axis towards its origin in `duration` seconds.
    engine::Routine LoadingScene(CameraTranslateType type, float distance, float duration);
    /// The black mask fades out in `duration` seconds, then goes.
    engine::Routine LoadingMaskFade(float duration);
    /// A camera slide from its current depth.
    engine::Routine CameraRestore(CameraTranslateType type, float distance, float duration);
    /// Shows or hides the dimming mask as the first child of `parent`, behind the panel's content.
    void SetMaskActive(bool enable, engine::Node* parent);
    void WarrilorGoNextScene();
    /// The end-of-level run: the warrior runs on, the camera follows, fireworks go off; ends in ContinueGame.
    engine::Routine CameraMove();
    engine::Routine CharacterMove();
    engine::Routine SetCelebrationFxActive();
    void HideCelebration();
    /// Starts the enemy camera tour.
    void OneByOneKillEnemy(engine::Node* shield);
    /// The enemy camera tour: a cut to each station of enemyCameraParent (at 0.5 s, then 2 s, 4 s, ... after
    /// the one before) felling the set piece at each, a fresh warrior, and the end-of-level run. `shield`
    /// is not used.
    engine::Routine SwitchCamera(engine::Node* shield);
    /// World position and rotation angles of tour station `index`.
    engine::Vec3 GetEnemyRelativePosition(int index) const;
    engine::Vec3 GetEnemyRelativeRotation(int index) const;
    /// Vibrates and starts the coin flight. `credited`, when given, runs with the credit and its writes reach
    /// the file with the coins: what the coins settle (a lucky-draw prize).
    void FlyCoins(int amount, int count, engine::Vec3 startPos, std::function<void()> credited = nullptr);
    /// The coin flight: `count` coins fly from around `startPos` (canvas pixels) to the coin counter in
    /// 0.5 s; 0.1 s later `amount` is credited. A flight cut short by the controller's end is credited then.
    engine::Routine FLyCoins_(int amount, int count, engine::Vec3 startPos, std::function<void()> credited = nullptr);
    /// Animates the coin counter: "Blow" when its animator runs, else the animator starts (its default).
    void BlowCoinText();

    // [SECTION] interstitial plan and analytics events
    void InitShowAdPlan();
    /// Whether an interstitial is due now; advances the plan's counters.
    bool IsInterstitialAd();
    bool IsInterstitialAd_first();
    bool IsInterstitialAd_SecondPlan();
    /// Grants a rewarded offer at once: stores the placement and calls the callback.
    void ButtonOnClickByRewardedAd(const std::string& placement, std::function<void()> callback = nullptr);
    void ButtonOnClickByInterstitialAd(const std::string& placement, std::function<void()> callback = nullptr);
    void LoadSceneCallBack();
    void LoadFullScreenVideoAdVCallback();
    /// Hands one event to the analytics service (none is attached: recorded in the trace as "analytics").
    void AnalyticsEvent(const std::string& name, const std::string& value);
    void EventGameStart();
    void EventGameNext();
    void EventGameRetry();
    void EventGameRevive();
    void EventGameSkip();
    void EventGameReward(const std::string& str);
    void EventGameInterstitial(const std::string& str);

    // [SECTION] hooks
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct CoinFlight {
        int amount;
        std::function<void()> credited;
    };
    engine::Routine EndOfLevel();
    void ShowLuckDraw(bool enable);
    /// Credits flights whose coins are due, together with what each settles.
    void Credit(std::list<CoinFlight> flights);
    void Tap();
    /// The coin counter's place in canvas pixels, where flying coins land.
    engine::Vec3 CoinsTarget() const;
    engine::Ref<engine::Node> camera_;  // the scene's "Main Camera"
    std::list<CoinFlight> flights_;     // flights under way, not credited yet
};
