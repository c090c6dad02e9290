#pragma once
// The result screen of a level: the victory after the warrior has reached the next platform, the defeat
// once the revive offer is over. It shows the coin reward and credits it itself (a victory only), and offers
// the ways on: continue after a victory; skip the level or play it again after a defeat. The unlock panel
// that follows a victory is its child and replaces the result panel (ShowUnlockPanel).
//
// Trace: the result panel records "screen" {"name":"result","open":true,"result":"victory"|"defeat",
// "reward":coins,"level":n} when it opens, {"open":false} when it closes.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Label;
namespace engine {
class Node;
}
namespace engine::ui {
class Label;
}

class ResultUI : public engine::Component {
public:
    // [SECTION] scene elements
    engine::Ref<engine::Node> retryButton;           ///< "AGAIN" (defeat only)
    engine::Ref<engine::Node> continueButton;        ///< "CONTINUE" (victory only)
    engine::Ref<engine::Node> skipBtn;               ///< "SKIP" (defeat only)
    engine::Ref<Label> coinText;                     ///< the reward amount
    engine::Ref<Label> titleText;                    ///< "VICTORY!" or "ALMOST"
    engine::Ref<Label> levelText;                    ///< "LEVEL " and the level played
    engine::Ref<Label> rewardText;                   ///< "REWARD:"
    engine::Ref<engine::ui::Label> continueBtnText;  ///< the three buttons' captions
    engine::Ref<engine::ui::Label> skipBtnText;
    engine::Ref<engine::ui::Label> againText;
    engine::Ref<engine::Node> SuccessImage;  ///< the victory art
    engine::Ref<engine::Node> FailImage;     ///< the defeat art
    engine::Ref<engine::Node> resultPanel;
    engine::Ref<engine::Node> unlockPanel;
    engine::Ref<engine::Node> reward;  ///< the reward line, hidden when the player goes on
    engine::Vec4 titleTextColor{1.f};  ///< parsed from one of the two below
    std::string victoryColor = "#FFF731";
    std::string failColor = "#FFFFFF";
    bool isSuccess = false;  ///< the form last shown

    // [SECTION] operations
    /// Opens the result panel in its victory or defeat form; a victory credits 200 to 499 coins at once (only
    /// the first victory shown in this play scene credits; showing it again shows the same reward).
    void ShowResult(bool isSuccess);
    /// The player goes on: the analytics event, then the controller's NextLevel(isSkip).
    void Continue(bool isSkip = false);
    /// Skips the lost level at once (the rewarded offer is granted without an advertisement).
    void PlayAd();
    /// Registers the skip as what a watched advertisement would call.
    void LoadSceneCallBack();
    /// Plays the lost level again (counts towards the interstitial plan).
    void Retry();
    /// Swaps the result panel for the unlock panel.
    void ShowUnlockPanel();

    void OnDestroy() override;

private:
    int credited_ = -1;  // the reward credited in this scene; -1 before the first victory
};
