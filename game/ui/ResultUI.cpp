/*
 * Fills and opens the end-of-level screen, then carries the player's choice back to GameManager.
 * ShowResult settles the reward, writes the texts and picks the art and buttons; Continue, PlayAd
 * and Retry then move on through GameManager. credited_ remembers the reward already paid, so a
 * repeated victory reuses it. LoadSceneCallBack registers a skip with SDKManager under this
 * component, and OnDestroy withdraws it.
 */
#include "game/ui/ResultUI.h"

#include <algorithm>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiStyle.h"
#include "game/audio/AudioManager.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/feedback/Feedback.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/ScreenTrace.h"

namespace {

constexpr int kRewardMin = 200, kRewardMax = 499;

void Show(const engine::Ref<engine::Node>& node, bool enable) {
    if (node) node->SetActive(enable);
}

template <class L>
void SetText(const engine::Ref<L>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void ResultUI::ShowResult(bool success) {
    isSuccess = success;
    // The draw is made for a defeat too (it shows 0): each opening takes one draw, as the player sees it.
    int coins = world().random().Range(kRewardMin, kRewardMax + 1);
    bool creditedNow = false;
    if (success) {
        // Negative means nothing is paid yet. If the first victory draws 312, 312 is added and
        // saved; a second one drawing 450 still shows 312.
        if (credited_ < 0) {
            G::dc.AddCoins(coins);
            G::dc.Save();
            credited_ = coins;
            creditedNow = true;
        }
        coins = credited_;  // a second victory in the same scene (the test key's run) credits nothing more
    }
    const int shown = success ? coins : 0;
    const int level = std::max(1, Prefs::Get(StoredKeys::Level));  // the level just played
    // Set before the panel is activated below, because activation makes ScreenTrace record its
    // opening with these details.
    if (ScreenTrace* trace = resultPanel ? resultPanel->GetComponent<ScreenTrace>() : nullptr)
        trace->details = {{"result", success ? "victory" : "defeat"}, {"reward", shown}, {"level", level}};

    if (GameManager::instance) GameManager::instance->SetMaskActive(true, &node());
    // Must be read before the node is activated: if the node is inactive but the panel's own flag
    // is on, activation already records the opening, and a later reading would record it twice.
    const bool reopened = node().activeInHierarchy() && resultPanel && resultPanel->activeSelf();
    node().SetActive(true);
    SetText(coinText, std::to_string(shown));
    SetText(titleText, L::_(success ? "VICTORY!" : "ALMOST"));
    engine::ui::ParseHtmlColor(success ? victoryColor : failColor, titleTextColor);
    if (titleText) titleText->color = titleTextColor;
    SetText(rewardText, L::_("REWARD:"));
    SetText(continueBtnText, L::_("CONTINUE"));
    SetText(skipBtnText, L::_("SKIP"));
    SetText(againText, L::_("AGAIN"));
    SetText(levelText, L::_("LEVEL ") + std::to_string(level));
    Show(SuccessImage, success);
    Show(continueButton, success);
    Show(FailImage, !success);
    Show(skipBtn, !success);
    Show(retryButton, !success);
    Show(reward, true);
    Show(resultPanel, true);
    Show(unlockPanel, false);
    if (reopened)  // already open: no activation to record it
        if (ScreenTrace* trace = resultPanel->GetComponent<ScreenTrace>()) trace->RecordOpen();
    // Tied to a new credit, so showing the victory again does not repeat this feedback.
    if (creditedNow) Feedback::Victory(world(), *this, coins);
}

void ResultUI::Continue(bool isSkip) {
    if (GameManager* gm = GameManager::instance) {
        gm->EventGameNext();
        gm->NextLevel(isSkip);
    }
    Show(reward, false);
}

void ResultUI::PlayAd() { Continue(true); }

void ResultUI::LoadSceneCallBack() {
    engine::Ref<ResultUI> self = this;  // the callback outlives nothing it calls
    SDKManager::SetSuccessCallback(this, [self] {
        if (self) self->Continue(true);
    });
}

void ResultUI::Retry() {
    Prefs::Add(StoredKeys::FirstPlanRetryLevelCount, 1);
    GameManager* gm = GameManager::instance;
    if (gm) gm->EventGameRetry();
    if (AudioManager::instance) AudioManager::instance->Tap();
    if (gm) gm->ReloadLevel();
}

// The node is activated first because a child panel stays invisible under an inactive parent.
// ShowResult makes the opposite swap.
void ResultUI::ShowUnlockPanel() {
    node().SetActive(true);
    Show(resultPanel, false);
    Show(unlockPanel, true);
}

void ResultUI::OnDestroy() { SDKManager::ClearSuccessCallback(this); }
