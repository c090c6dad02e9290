#include "game/content/GalleryShow.h"

#include <algorithm>
#include <array>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Character.h"
#include "game/combat/JueSeController.h"
#include "game/combat/Warrilor.h"
#include "game/content/LayoutAudit.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/economy/LuckPanel.h"
#include "game/economy/ShopManager.h"
#include "game/economy/UnlockUI.h"
#include "game/ui/Label.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/ToastManager.h"

namespace {

constexpr std::array<std::string_view, 19> kScreens = {
    "loading",  "start",    "wave",     "throw", "victory",      "defeat",    "revive",
    "unlock",   "unlocked", "rate",     "shop",  "shop_shields", "shopscene", "luck_small",
    "luck_big", "settings", "language", "toast", "tour"};

constexpr int kShownCoins = 1250;
constexpr float kAuditEvery =
    0.5f;  // real seconds  // a balance that reads like a player's, on the counters and the shop

// The goods the unlock bar works towards: its panels all but counted, so that the next one earns it.
void AlmostEarnNextGoods(const GameManager& gm) {
    const int order =
        UnlockUI::TargetOrder(gm.lockItemList, Prefs::Get(StoredKeys::CurUnlockId), G::dc.gd.unlockGoodDict.size());
    for (const UnlockGoods& goods : G::dc.gd.unlockGoodDict)
        if (goods.unlockOrder == order) {
            // At least 1, so the division below never has a zero divisor. With levelNum 4 the
            // stored level is 3 and the progress 0.75; with levelNum 0 both are 0.
            const int panels = std::max(1, goods.levelNum);
            Prefs::Set(StoredKeys::UnlockLevel, panels - 1);
            Prefs::Set(StoredKeys::UnlockGoodProgress, static_cast<float>(panels - 1) / static_cast<float>(panels));
            return;
        }
}

// The throw as the last wave leaves it, without the waves: the start's HUD gone, the overview, the guide.
void EnterThrow(GameManager& gm) {
    if (gm.playUI) gm.playUI->GameStartHideUI();
    if (gm.coinsText) gm.coinsText->node().SetActive(false);
    gm.gp = GamePhase::Play;
    if (gm.arrowSpawner) gm.arrowSpawner->GameFinish();
}

// Play begun and its waves called off at once: the HUD as a death finds it.
void EnterPlay(GameManager& gm) {
    gm.GameStart();
    if (gm.arrowSpawner) gm.arrowSpawner->Stop();
}

bool ResultShown() {
    const GameManager* gm = GameManager::instance;
    // A missing GameManager counts as shown, so the loop waiting on this ends rather than spinning
    // forever; callers must check the instance again afterwards.
    return !gm || (gm->resultUI && gm->resultUI->node().activeSelf());
}

}  // namespace

bool GalleryShow::Knows(std::string_view screen) {
    return std::find(kScreens.begin(), kScreens.end(), screen) != kScreens.end();
}

std::string GalleryShow::Names() {
    std::string out;
    for (std::string_view name : kScreens) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

// Defined here, where TextRenderer is a complete type, as the unique_ptr member needs that to
// delete it.
GalleryShow::GalleryShow() = default;
GalleryShow::~GalleryShow() = default;

void GalleryShow::Start() {
    node().DontDestroyOnLoad();  // it opens its screen in the play scene loaded after this one
    Prefs::Set(StoredKeys::Coins, kShownCoins);
    StartRoutine(Open());
}

void GalleryShow::Update() {
    if (!open_) return;
    // Unscaled time keeps the audit going while the game's time scale is 0.
    sinceAudit_ += time().unscaledDeltaTime();
    if (sinceAudit_ < kAuditEvery) return;
    sinceAudit_ = 0.f;
    Audit();
}

void GalleryShow::Audit() {
    if (!text_) text_ = std::make_unique<engine::TextRenderer>();
    // insert reports true only for text not seen before, so a lasting problem is logged once, but
    // one whose wording changes is logged again.
    for (const std::string& problem : LayoutAudit::Check(world(), *text_))
        if (reported_.insert(problem).second) engine::LogWarning("gallery: layout: ", problem);
}

engine::Routine GalleryShow::Open() {
    if (screen != "loading") {  // the program starts on that one
        while (!GameManager::instance) co_await engine::NextFrame();
        co_await engine::WaitRealtime(kSettle);
        // The manager can go away during the wait, and OpenScreen uses it unchecked. Leaving here
        // keeps open_ false, so no audit starts.
        if (!GameManager::instance) co_return;
        engine::LogInfo("gallery: showing ", screen);
        co_await OpenScreen();
    }
    open_ = true;
}

engine::Routine GalleryShow::OpenScreen() {
    GameManager* gm = GameManager::instance;
    if (screen == "wave") {
        gm->GameStart();
    } else if (screen == "throw") {
        EnterThrow(*gm);
    } else if (screen == "defeat") {
        EnterPlay(*gm);
        gm->FinishStory();
    } else if (screen == "revive") {
        EnterPlay(*gm);
        gm->Revenge();
    } else if (screen == "victory" || screen == "unlock" || screen == "unlocked" || screen == "rate") {
        if (screen == "unlocked") AlmostEarnNextGoods(*gm);
        const std::vector<int>& rated = G::dc.gd.rateGame.displayLevels;
        if (screen == "rate" && !rated.empty()) Prefs::Set(StoredKeys::Level, rated.front());
        // The won level's own road: the throw's end, the run to the next island, the victory.
        EnterThrow(*gm);
        gm->gp = GamePhase::GameOver;
        while (!ResultShown()) co_await engine::NextFrame();
        if (screen != "unlock" && screen != "unlocked") co_return;
        co_await engine::WaitRealtime(0.5);
        if (GameManager::instance && GameManager::instance->resultUI) GameManager::instance->resultUI->Continue(false);
    } else if (screen == "shop" || screen == "shop_shields") {
        gm->EnterShop(true);
        co_await engine::NextFrame();
        if (screen == "shop_shields" && ShopManager::instance) ShopManager::instance->ShowShieldTabContent();
    } else if (screen == "shopscene") {
        gm->GoToShopScene();
    } else if (screen == "luck_small" || screen == "luck_big") {
        gm->EnterLuckDraw(true);
        if (screen == "luck_big" && gm->luckPanel) {
            gm->luckPanel->luckyNum = 3;
            gm->luckPanel->Init(TurntableType::BigTurntable);
        }
    } else if (screen == "settings" || screen == "language") {
        gm->ShowSettings();
        if (screen == "language" && gm->settingsUI) gm->settingsUI->ToggleLanguage(true);
    } else if (screen == "toast") {
        ToastManager::Show("This is a test toast!", 3.f);
    } else if (screen == "tour") {
        // The warrior's own test launch, which nothing in the game calls: the shield flies up, the camera tours.
        Character* body = gm->warrilor ? gm->warrilor->character.get() : nullptr;
        if (body && body->jueSeController) body->jueSeController->Test();
    }
}
