#pragma once
// The unlock panel shown after a won level (a child of the result screen): the next shield or outfit of the
// unlock sequence under a cover that shrinks a little with every panel, until the bar is full and the goods
// is handed out (after an advertisement for goods marked so, which the player may refuse). Every button
// reloads the play scene; what lasts between panels are the stored counters "CurUnlockId", "UnlockLevel" and
// "UnlockGoodProgress" and the ownership keys.
//
// When the bar fills, the counters restart for the next goods in the same store write as the player's choice
// (the goods' ownership key when it is taken), so closing the game on the panel loses nothing: the next
// panel offers the goods again. When the goods at "CurUnlockId" is owned already (bought or won since),
// the panel works towards the next one still locked and "CurUnlockId" moves on to it; the panels counted
// carry on, and when they reach that goods' levelNum the bar is full and the goods is earned on that panel.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPainter.h"
#include "game/data/UnlockGoods.h"

class Picture;
namespace engine {
class Node;
}
namespace engine::ui {
class Label;
}

class UnlockUI : public engine::Component {
public:
    // [SECTION] scene elements
    engine::Ref<Picture> unlockPanel;            ///< the frame round the icon; pops in when the panel opens
    engine::Ref<Picture> unlockGoodImg;          ///< the goods' icon (drawn from its model when a renderer is at hand)
    engine::Ref<Picture> mask;                   ///< the cover over the icon: fill amount = 1 - progress
    engine::Ref<engine::ui::Label> gotText;      ///< on adBtn: "GOT"
    engine::Ref<engine::ui::Label> refuseText;   ///< on refuseBtn: "No,Thanks"
    engine::Ref<engine::ui::Label> titleText;    ///< "New Skin"
    engine::Ref<engine::ui::Label> unlockName;   ///< the goods' name
    engine::Ref<engine::ui::Label> noadgotText;  ///< on unAdBtn: "ACCEPT"
    engine::Ref<engine::ui::Label> continueBtnText;  ///< on continueBtn: "CONTINUE"
    engine::Ref<engine::Node> adBtn;                 ///< takes the goods after an advertisement: PlayAd
    engine::Ref<engine::Node> continueBtn;           ///< goes on while the bar is not full: ContinueBtnOnClick
    engine::Ref<engine::Node> refuseBtn;             ///< leaves the goods: RefuseBtnOnClick
    engine::Ref<engine::Node> unAdBtn;               ///< takes the goods: GotReward
    /// The frame's two pictures (children of unlockPanel; the frame shows one of them).
    engine::Ref<engine::Node> unlocking;  ///< while the bar fills
    engine::Ref<engine::Node> unlocked;   ///< once the goods is earned
    /// Drawn icons standing in when the goods' model cannot be drawn (children of unlockGoodImg).
    engine::Ref<engine::Node> shieldArt;
    engine::Ref<engine::Node> outfitArt;
    int needLevelNum = 0;        ///< levelNum of the target goods
    int unlockLevel = 0;         ///< the stored "UnlockLevel" after this panel's count
    int unlockGoodIndex = 0;     ///< typeId of the target goods
    float progressOrigin = 0.f;  ///< the stored progress when the panel opens (the cover shows it up to 1)
    float progressEnd = 0.f;     ///< unlockLevel / needLevelNum, stored as it is: 1 or more is full
    bool isShield = false;
    bool isNeedWatchAd = false;

    // [SECTION] operations
    /// The unlock order this panel works towards: the first from the stored "CurUnlockId" up that a goods
    /// still locked has, or 0 when there is none.
    int unlockItemId() const;
    /// The same search over any list (the controller asks it before it opens the panel).
    static int TargetOrder(const std::vector<UnlockGoods>& lockItemList, int curUnlockId, size_t goodsCount);
    /// The panel's opening: pop-in, the cover shrinking, then the buttons of the outcome.
    engine::Routine UnlockInit();
    void ContinueBtnOnClick();
    void RefuseBtnOnClick();
    /// Takes the goods (the advertisement is granted at once).
    void PlayAd();
    void GotReward();

    void Start() override;
    void OnDestroy() override;

private:
    void SetCaptions();
    void ShowGoods(const UnlockGoods& goods);
    void ShowIcon(const std::string& modelPath);
    void ShowFrame(bool earned);
    engine::Routine PopIn(engine::Ref<engine::Node> node, float from, float duration);
    /// The bar restarts for the next goods.
    void RestartBar();
    bool Act();  // true the first time a button acts: one choice per panel

    engine::UiPicture icon_;  // drawn from the goods' model; given back with the panel
    bool acted_ = false;
};
