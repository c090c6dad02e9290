#pragma once
// The lucky-draw turntable overlay. A visit gives up to three spins: two on the small wheel (outfits, then
// shields), one on the big wheel (both). Each wheel has six slots: goods not yet owned on slots 0, 2 and 4
// while there are any, coins elsewhere. The prize is drawn when the wheel is set up; a spin turns the wheel
// to it (slot k's centre sits 60 x k degrees from the pointer against the turning sense, so a turn of 60 x k
// brings it under the pointer), the slot blinks, the prize pops up and "GOT" collects it. The first spin is
// free, the second and third stand behind an advertisement button (granted at once: no advertisement is
// attached). "No,Thanks" ends the visit; every visit ends by reloading the play scene.
//
//   gm->EnterLuckDraw(true);   // shows the overlay: luckyNum = 1, Init(SmallTurntable)
//   panel->LuckyDraw();        // `go`
//   ...                        // about 5.7 s of turning, 1.7 s of blinking, the prize pops up
//   panel->GainPrize();        // `resetButton`: coins fly (next wheel 1.5 s later) or goods are owned at once
//
// Guards: a spin or a collection under way takes no second press; "No,Thanks" waits while a coin prize is
// flying; with the advertisement master switch off the visit ends after the free prize.
//
// The visit is stored as it goes (LuckyDrawVisit): cut short by the program's end, it reopens at the next
// start before the level (Resume), on the wheel it was on with the spins left; a prize drawn and stored is
// not drawn again, and one not yet credited is credited then.
//
// Trace: "wheel" events {"action":"init","turntable":"small"|"big","spin":luckyNum,"slots":[...]} (with
// "resumed":true for a wheel brought back as it was), {"action":"resume","spin":luckyNum},
// {"action":"spin","prizeIndex":k,"prize":value,"drawRotation":deg}, {"action":"rest","angle":deg,
// "slot":k,"prizeIndex":k,"prize":value}, {"action":"collect","prize":value} and {"action":"finish"}.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/data/UnlockGoods.h"
#include "game/economy/LuckyDrawVisit.h"
#include "game/economy/TurntableType.h"

class ItemIcons;
class Label;
class Picture;
namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

class LuckPanel : public engine::Component {
public:
    static constexpr int kSlots = 6;
    /// The coin slots' picture.
    static constexpr const char* kCoinPicture = "LuckPrefab/img_coin_turntable";

    // [SECTION] scene elements and state, in the order of the design
    engine::Ref<engine::Node> prizes;              ///< holder of the wheel; its first child is the wheel that turns
    engine::Ref<engine::ui::Button> go;            ///< the free spin
    engine::Ref<engine::ui::Button> noThanks;      ///< ends the visit
    engine::Ref<engine::ui::Button> lookAdButton;  ///< a spin behind an advertisement
    engine::Ref<engine::ui::Button> resetButton;   ///< collects the prize
    engine::Ref<engine::Node> turntablePanel;
    engine::Ref<engine::Node> smallBg;
    engine::Ref<engine::Node> bigBg;
    engine::Ref<engine::Node> turntable_bg;          ///< not used by the code
    engine::Ref<engine::Node> turntablePointer;      ///< not used by the code
    engine::Ref<engine::Node> turntable_core;        ///< the wheel's centre, hidden while a prize is shown
    engine::Ref<engine::Node> turntableText;         ///< shown with the small wheel
    engine::Ref<engine::Node> superturntable_title;  ///< shown with the big wheel
    engine::Ref<engine::Node> turntable;             ///< the whole wheel, scaled in when a wheel is set up
    engine::Ref<engine::Node> prizePanel;            ///< the prize pop-up
    engine::Ref<Picture> prizeShowImage;
    engine::Ref<Label> coinsText;  ///< the coin balance
    engine::Ref<Label> PrizeText;  ///< the prize's caption
    float drawRotation = 0.f;      ///< the wheel's final angle of the current spin, degrees
    int prizeIndex = 0;            ///< the slot drawn as prize, 0..5
    int weight = 0;                ///< carried; nothing depends on it
    engine::Ref<engine::ui::Label> goBtnSpinText;
    engine::Ref<engine::ui::Label> lookAdSpinText;
    engine::Ref<engine::ui::Label> noThankText;
    engine::Ref<engine::ui::Label> gainBtnText;
    engine::Ref<Label> titleText;
    engine::Ref<Picture> BigTurntableImg;
    std::vector<std::string> BigTurntableBgs;  ///< picture paths: [0] for Chinese, [1] for other languages
    /// The slot icons in slot order; each has a text label among its children, and its parent is the slot's
    /// background picture.
    std::vector<engine::Ref<Picture>> itemImageList = std::vector<engine::Ref<Picture>>(kSlots);
    UnlockGoods goods;               ///< carried; nothing depends on it
    engine::Ref<engine::Node> coin;  ///< carried; nothing depends on it
    /// Draws the goods on the wheel and in the prize from their models (as the shop's tiles); without it
    /// their pictures are loaded by resource path.
    engine::Ref<ItemIcons> itemIcons;
    int addCoinNum = 0;
    bool isAddCoinText = false;
    int luckyNum = 0;  ///< spin counter of the visit: 1 and 2 small wheel, 3 big wheel, 4 over
    int lessGold = 500;
    int manyGold = 1000;
    std::vector<std::string> lockedTypeItems;  ///< goods still available for this wheel, "type:iconName"
    std::vector<std::string> typeValueList;    ///< the six slot values: "Money:250", "skin:outfit_2"
    engine::Ref<engine::Node> rotateTarget;    ///< the wheel (first child of prizes)

    // [SECTION] setting up a wheel
    void Init(TurntableType _type);
    /// True: luckyNum = 1 and the small wheel.
    void LuckyDrawInit(bool isInit);
    void IntilockedData();
    void InitSmallTurntable();
    void InitBigTurntable();
    void InitUI();
    /// A slot index drawn uniformly (the set-up draws its own).
    int RandomPrize(TurntableType _type);
    /// Reopens the stored visit (the panel shown): a prize drawn and not credited is credited, then the
    /// wheel it was on comes back as it was, or the next wheel is set up. False, with the visit closed, when no
    /// spin is left to offer.
    bool Resume(const LuckyDrawVisit& visit);

    // [SECTION] spinning and collecting
    /// Starts a spin (the `go` button; a second press while it turns is ignored).
    void LuckyDraw();
    engine::Routine TurntableRotate();
    engine::Routine TurntableScale();
    engine::Routine PriezScaleSmall();
    void ShowBtn();
    /// Shows "No,Thanks" (its listener is added once per panel).
    void ShowNoThanksButton();
    void PrizeShow();
    /// Collects the prize (the `resetButton`; once per prize).
    void GainPrize();
    void Reset_();
    void ResetTurntable();
    void SetCoinText();
    /// The advertisement button: a spin when the master switch is on, otherwise nothing.
    void LookAd();
    void UpgradeSceneByRewardedAds();
    void LoadSceneCallBack();
    /// Ends the visit: the play scene reloads (once).
    void FinishLuckyDraw();

    // [SECTION] reading
    /// The wheel's angle after the last step of the turn, degrees (unwrapped).
    float restAngle() const { return restAngle_; }
    /// The slot whose centre a wheel turned by `angle` degrees brings under the pointer.
    static int SlotUnderPointer(float angle);
    /// Whether a spin is turning or blinking now.
    bool spinning() const { return spinning_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Init's work; `shown` brings back a stored wheel (its slots and prize) instead of drawing one.
    void SetUp(TurntableType type, const LuckyDrawVisit* shown);
    void FillSlot(int k);
    /// Puts the slot value `value` on slot k: its picture and caption, and in typeValueList.
    void ShowSlot(int k, const std::string& value);
    void CreditStoredPrize(const std::string& value);
    /// The picture at `path` on `image`: a goods' drawn through itemIcons when there is one.
    void ShowPicture(Picture& image, const std::string& path);
    int DrawCoinAmount();
    float LowestOffset(int turn) const;
    float KeepInsideSlot(float angle) const;
    void NoThanksOnClick();
    const char* TurntableName() const;

    TurntableType type_ = TurntableType::SmallTurntable;
    float restAngle_ = 0.f;
    float slotCentre_ = 0.f;    // the prize slot's centre in the spin's unwrapped degrees
    bool spun_ = false;         // this wheel has been spun
    bool spinning_ = false;     // turning or blinking
    bool collected_ = false;    // this wheel's prize has been collected
    bool coinsFlying_ = false;  // a coin prize is on its way to the balance
    bool noThanksBound_ = false;
    bool finished_ = false;
};
