#pragma once
// The in-game HUD: level number and coins, the drag hint before play, the wave-progress bar with one flag
// per finished wave, the praise picture, the final-wave warning, the throw guide, the next and shop buttons,
// and two trial controls (a coin flight, a toast). The controller, the wave spawner and the throw line
// switch its elements; the HUD itself only picks its praise picture and raises flags.
//
// Trace: "hud" events for what the spawner drives, so a run can be read without a screen:
//   {"element":"flag","index":i}                    a flag starts rising
//   {"element":"praise","shown":b,"picture":name,"index":i}   the praise picture shown or hidden
//   {"element":"warning","shown":b}                 the final-wave warning shown or hidden
//   {"element":"progress","shown":b,"value":v}      the bar shown or hidden (with its fill then)
//   {"element":"progress","value":v}                the fill where it comes to rest (a wave's end, a
//                                                   freeze) and where it is reset while hidden
// Shown/hidden events are written only when the element's state changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

class Label;
class Picture;
namespace engine {
class Node;
}
namespace engine::ui {
class Label;
}

class PlayUI : public engine::Component {
public:
    // [SECTION] scene elements
    Label* tipText = nullptr;               ///< a tip line, shown on demand
    Label* coinText = nullptr;              ///< the coin count
    Label* levelText = nullptr;             ///< "LEVEL " and the level number
    Label* dragTips = nullptr;              ///< "DRAG TO SHIELD"
    Label* warningText = nullptr;           ///< "FINAL WAVE'S COMING!"
    engine::ui::Label* shopText = nullptr;  ///< the shop button's caption, "SKIN" (the toolkit's own label)
    engine::ui::Label* nextText = nullptr;  ///< the next button's caption, "NEXT"
    Picture* moneyIcon = nullptr;           ///< the coin icon
    engine::Node* progressBg = nullptr;     ///< the wave bar's frame, shown and hidden with the bar
    Picture* progressimg = nullptr;         ///< the bar's fill; its fill amount is the progress
    engine::Node* guideImg = nullptr;       ///< the drag hint's picture
    engine::Node* playImage = nullptr;      ///< the start picture, hidden when play starts
    Picture* warningBg = nullptr;           ///< the final-wave warning's background (its text is a child)
    Picture* percentImg = nullptr;          ///< the praise picture's holder
    engine::Node* nextButton = nullptr;
    engine::Node* shopBtn = nullptr;
    engine::Node* settingsBtn = nullptr;  ///< opens the settings panel; only before play
    engine::Node* flags = nullptr;        ///< child i: the flag of wave i, an image whose fill amount rises
    engine::Node* arrowGui = nullptr;     ///< the throw guide
    /// Candidate praise pictures, children of percentImg: English ones in the first half, the others from 3 on.
    std::vector<engine::Node*> perfects;

    // [SECTION] operations
    /// Coins from the wallet (short form) and "LEVEL " + curLevel.
    void UpdateUI(int curLevel = 1);
    /// Shows or hides the whole HUD (hiding it stops flags that are still rising).
    void SetActive(bool enable);
    void ShowArrowGuide(bool enable);
    /// The coin icon's position (canvas pixels for an interface node).
    engine::Vec3 CollectMoneyPosition() const;
    /// Shows the tip line with its previous text.
    void ShowTip();
    /// Shows the tip line with the localised `v`.
    void ShowTip(std::string_view v);
    void HideTip();
    void ShowPerfectImg(bool enable);
    void ShowWarningBg(bool enable);
    void HideLevelText();
    /// The drag hint and its picture together.
    void SetDragTipActive(bool enable);
    /// Play begins: the tip, level text, drag hint, start picture, shop and settings buttons go.
    void GameStartHideUI();
    /// Activates flag `index` and raises it to full (0.1 every 0.05 s of game time). No such flag: nothing.
    void ShowFlag(int index);
    void SetWaveProgressActive(bool enable);
    /// The bar's fill, 0 to 1.
    void SetWaveProgressValue(float value);
    void ShowNextButton();
    void HideNextButton();
#if BULWARK_TEST_CONTROLS
    /// Trial control: a coin flight of 50 to 199 coins from the HUD.
    void TestFlyMoney();
    /// Trial control: a toast.
    void TestToast();
#endif

    /// The praise picture chosen for this scene (an index of perfects; -1 before the first frame).
    int perfectIndex() const { return perfectIndex_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine RaiseFlag(Picture* flag);
    void ChoosePerfect();
    float progressSeen_ = -1.f;  // the fill at the last Update
    bool progressMoving_ = false;
    int perfectIndex_ = -1;
};
