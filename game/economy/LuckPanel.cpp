/*
 * Runs a lucky draw visit of up to three spins: two on the small wheel, then one on the big one,
 * with luckyNum as the number of the next spin. SetUp fills the slots and picks the winning index
 * before anything turns, so LuckyDraw and TurntableRotate only play out a result that is already
 * known. PrizeShow then presents the prize, GainPrize pays it out, and Reset_ leads to the next
 * wheel or to FinishLuckyDraw. Each stage is written to the stored LuckyDrawVisit, from which
 * Resume picks up a visit that was cut short. The flags spun_, spinning_, collected_ and
 * coinsFlying_ keep button presses from acting out of turn.
 */
#include "game/economy/LuckPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioManager.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/core/SDKManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/LuckManage.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

// [SECTION] the rule of a spin
constexpr float kSlotDegrees = 60.f;
constexpr float kRestRatio = 0.99f;  // the easing turn stops at this share of drawRotation
constexpr float kEasing = 0.8f;      // per second
constexpr float kOffsetMin = 2.f;    // degrees past the slot's centre a spin aims at
constexpr float kOffsetMax = 27.f;
constexpr float kSlotMargin = 2.f;  // the rest stays this far inside the slot's borders
constexpr float kBlinkStep = 0.17f;
constexpr int kBlinks = 5;
constexpr float kPopIn = 0.4f;
constexpr float kWheelScaleIn = 0.8f;
constexpr float kShowButtonAfter = 0.9f;
constexpr float kNoThanksAfter = 1.5f;
constexpr float kNextWheelAfterCoins = 1.5f;
constexpr int kFlyingCoins = 10;
const engine::Vec3 kCoinIconAt{0.f, 150.f, 0.f};
const engine::Vec3 kGoodsIconAt{0.f, 180.f, 0.f};

void Show(const engine::Ref<engine::Node>& n, bool on) {
    if (n) n->SetActive(on);
}

template <class T>
void ShowControl(const engine::Ref<T>& c, bool on) {
    if (c) c->node().SetActive(on);
}

// "kind:value" split at the first colon.
std::pair<std::string, std::string> Split(const std::string& value) {
    // "Money:250" gives "Money" and "250". A text without a colon becomes the kind with an empty
    // rest, so it matches no goods and fails as a coin amount.
    const size_t colon = value.find(':');
    if (colon == std::string::npos) return {value, ""};
    return {value.substr(0, colon), value.substr(colon + 1)};
}

// The name a goods is shown under, in the player's language.
std::string GoodsName(const std::string& kind, const std::string& icon) {
    return L::_((kind == G::UNLOCK_TYPE_SKIN ? "Skin " : "Shield ") + icon);
}

}  // namespace

// [SECTION] hooks

void LuckPanel::Awake() {
    // The turning part is the first child of `prizes`; without one it stays null and a spin runs
    // its course with nothing moving.
    rotateTarget = prizes && prizes->childCount() > 0 ? prizes->GetChild(0) : nullptr;
    // The names that Invoke uses further down. A delayed call goes by name, so renaming an
    // operation here means changing its Invoke calls too.
    DefineOperation("ShowBtn", [this] { ShowBtn(); });
    DefineOperation("ShowNoThanksButton", [this] { ShowNoThanksButton(); });
    DefineOperation("Reset_", [this] { Reset_(); });
    DefineOperation("LuckyDraw", [this] { LuckyDraw(); });
}

void LuckPanel::Start() {
    if (goBtnSpinText) goBtnSpinText->text = L::_("SPIN");
    if (lookAdSpinText) lookAdSpinText->text = L::_("SPIN");
    if (noThankText) noThankText->text = L::_("No,Thanks");
    if (gainBtnText) gainBtnText->text = L::_("GOT");
    if (titleText) titleText->text = L::_("LUCKY DRAW");
    // Picture 0 is for "cn", picture 1 for any other language, and "en" is assumed when none is
    // stored. A list too short for the index leaves the image as it is.
    const size_t picture = Prefs::GetOr(StoredKeys::Language, "en") == "cn" ? 0 : 1;
    if (BigTurntableImg && picture < BigTurntableBgs.size()) BigTurntableImg->SetPicture(BigTurntableBgs[picture]);
}

// The success callback registered in LoadSceneCallBack captures this panel, so it must be
// withdrawn before the panel is gone.
void LuckPanel::OnDestroy() { SDKManager::ClearSuccessCallback(this); }

// [SECTION] setting up a wheel

void LuckPanel::Init(TurntableType _type) { SetUp(_type, nullptr); }

// Prepares the wheel for spin luckyNum, which must be set beforehand. With `shown` it restores
// that visit's slots and winning index; with nullptr it draws new ones. The locked goods are
// listed before the slots draw from them, and prizeIndex is settled before the slots are shown,
// because ShowSlot writes the prize caption when it reaches that index.
void LuckPanel::SetUp(TurntableType type, const LuckyDrawVisit* shown) {
    type_ = type;
    spun_ = spinning_ = collected_ = coinsFlying_ = false;
    IntilockedData();
    InitUI();
    if (shown) {
        prizeIndex = shown->prizeIndex;
    } else {
        prizeIndex = world().random().Range(0, kSlots);
        engine::LogInfo("抽中第", prizeIndex, "个");
    }
    if (type == TurntableType::BigTurntable)
        InitBigTurntable();
    else
        InitSmallTurntable();
    StartRoutine(TurntableScale());
    // ShowSlot and FillSlot append, so the list must start empty for typeValueList[k] to belong to
    // slot k.
    typeValueList.clear();
    if (PrizeText) PrizeText->text.clear();
    for (int k = 0; k < kSlots; ++k) {
        if (shown)
            ShowSlot(k, shown->slots[k]);
        else
            FillSlot(k);
    }
    // Stored without a prize, which marks the wheel as set up but not spun: Resume then shows
    // these same slots and the same winning index again instead of drawing new ones.
    LuckyDrawVisit(luckyNum, typeValueList, prizeIndex).Store();
    engine::Trace& trace = world().trace();
    if (trace.on()) {
        nlohmann::json init = {
            {"action", "init"}, {"turntable", TurntableName()}, {"spin", luckyNum}, {"slots", typeValueList}};
        if (shown) init["resumed"] = true;
        trace.Record("wheel", std::move(init));
    }
}

// Starts a visit at the first spin; with false it does nothing.
void LuckPanel::LuckyDrawInit(bool isInit) {
    if (!isInit) return;
    luckyNum = 1;
    Init(TurntableType::SmallTurntable);
}

void LuckPanel::IntilockedData() {
    // The first spin offers outfits, the second shields and the third both. The list is built anew
    // for each wheel, since FillSlot removes what it places.
    switch (luckyNum) {
        case 1:
            lockedTypeItems = LuckManage::GetLockItemsName({G::UNLOCK_TYPE_SKIN});
            break;
        case 2:
            lockedTypeItems = LuckManage::GetLockItemsName({G::UNLOCK_TYPE_SHIELD});
            break;
        case 3:
            lockedTypeItems = LuckManage::GetLockItemsName({G::UNLOCK_TYPE_SKIN, G::UNLOCK_TYPE_SHIELD});
            break;
        default:
            break;  // left as it is
    }
}

// Brings the panel back to its state before a spin. The buttons are hidden here and return by
// timer: the spin button through ShowBtn, the way out through ShowNoThanksButton. Both rotations
// are cleared so that the new slots start upright.
void LuckPanel::InitUI() {
    ShowControl(go, false);
    ShowControl(lookAdButton, false);
    Show(prizePanel, false);
    ShowControl(resetButton, false);
    Show(turntablePanel, true);
    Show(turntable_core, true);
    Show(turntableText, true);
    if (prizes && prizes->parent()) prizes->parent()->SetRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    if (rotateTarget) rotateTarget->SetLocalEulerAngles(engine::Vec3(0.f));
    restAngle_ = 0.f;
    SetCoinText();
}

void LuckPanel::InitSmallTurntable() {
    Show(superturntable_title, false);
    Show(turntableText, true);
    Show(smallBg, true);
    Show(bigBg, false);
    // The way out comes a moment after the wheel, on the free wheel too.
    if (luckyNum == 1 || luckyNum == 2) {
        ShowControl(noThanks, false);
        Invoke("ShowNoThanksButton", kNoThanksAfter);
    }
}

void LuckPanel::InitBigTurntable() {
    ShowControl(noThanks, false);
    Show(superturntable_title, true);
    Show(turntableText, false);
    Show(smallBg, false);
    Show(bigBg, true);
    Invoke("ShowNoThanksButton", kNoThanksAfter);
}

int LuckPanel::RandomPrize(TurntableType) { return world().random().Range(0, kSlots); }

// Draws the content of slot k. Odd slots hold coins; even slots hold a random locked good while
// any are left, then coins as well. With two goods left, slots 0 and 2 show them and slot 4 falls
// back to coins.
void LuckPanel::FillSlot(int k) {
    if (!itemImageList[k]) {
        engine::LogError("LuckPanel: slot ", k, " has no image");
        typeValueList.push_back("Money:0");  // keeps the slots in step; a prize of nothing
        return;
    }
    if (k % 2 == 1 || lockedTypeItems.empty()) {
        ShowSlot(k, "Money:" + std::to_string(DrawCoinAmount()));
        return;
    }
    const int d = world().random().Range(0, static_cast<int>(lockedTypeItems.size()));
    const std::string item = lockedTypeItems[d];
    lockedTypeItems.erase(lockedTypeItems.begin() + d);  // a goods appears at most once per wheel
    ShowSlot(k, item);
}

// Appends the slot's value and shows it. Call it once per slot in rising order, because the
// position in typeValueList is the slot number. The value is appended even when the image is
// missing, so later slots keep their index.
void LuckPanel::ShowSlot(int k, const std::string& value) {
    typeValueList.push_back(value);
    Picture* image = itemImageList[k].get();
    if (!image) {
        engine::LogError("LuckPanel: slot ", k, " has no image");
        return;
    }
    Label* label = image->node().GetComponentInChildren<Label>(true);
    // Set for every kind first, as the slot may have held a good on the wheel before; goods are
    // moved to their own higher place below.
    image->node().localPosition = kCoinIconAt;
    const auto [kind, rest] = Split(value);
    if (kind == "Money") {
        const std::string caption = "X" + rest;
        if (label) label->text = caption;
        image->SetPicture(kCoinPicture);
        image->color = engine::Vec4(1.f);  // the slot may have shown a goods' badge before
        image->cornerRadius = 0.f;
        // Only the winning slot fills the prize caption, so the text is ready long before the
        // prize panel opens.
        if (k == prizeIndex && PrizeText) PrizeText->text = caption;
        return;
    }
    ShowPicture(*image, (kind == G::UNLOCK_TYPE_SKIN ? "Characters/Icons/" : "Shields/Icons/") + rest);
    image->node().localPosition = kGoodsIconAt;
    const std::string name = GoodsName(kind, rest);
    if (label) label->text = name;
    if (k == prizeIndex && PrizeText) PrizeText->text = name;
}

// 70 %: 50..495 in steps of 5; 24 %: 100..990 in steps of 10; 6 %: 200..1980 in steps of 20.
void LuckPanel::ShowPicture(Picture& image, const std::string& path) {
    // Goods go through the icon maker, which draws them or puts a badge in their place. The coin
    // picture, and everything when there is no icon maker, is set by path; the tint returns to
    // white but the alpha is kept, and badge corners are squared again.
    if (itemIcons && path != kCoinPicture) {
        itemIcons->Show(image, path);
        return;
    }
    image.SetPicture(path);
    image.color = engine::Vec4(1.f, 1.f, 1.f, image.color.w);
    image.cornerRadius = 0.f;
}

int LuckPanel::DrawCoinAmount() {
    engine::Random& random = world().random();
    // The first roll gives the small range 70 % of the time. The second splits the other 30 %
    // about 80 to 20, hence 0.3 x 0.8 = 24 % and 0.3 x 0.2 = 6 %. Range leaves out its upper end,
    // so n is 10..99 and the largest prize is 20 x 99 = 1980.
    if (random.value() > 0.3f) return 5 * random.Range(10, 100);
    const float r2 = random.value();
    const int n = random.Range(10, 100);
    return r2 > 0.199999988f ? 10 * n : 20 * n;
}

engine::Routine LuckPanel::TurntableScale() {
    // Scheduled before the check for the wheel, so the spin button appears even when there is no
    // wheel to scale.
    Invoke("ShowBtn", kShowButtonAfter);
    if (!turntable) co_return;
    turntable->localScale = engine::Vec3(0.f);
    for (float timer = 0.f;;) {
        // Tested before the scale is computed, so a long frame cannot push the wheel past full
        // size: at 0.4 s the scale is 0.4 / 0.8 = 0.5, and from 0.8 s on it is exactly 1.
        if (timer >= kWheelScaleIn) {
            turntable->localScale = engine::Vec3(1.f);
            co_return;
        }
        turntable->localScale = engine::Vec3(timer / kWheelScaleIn);
        timer += time().deltaTime();
        co_await engine::EndOfFrame();
    }
}

// The first spin is free and gets the go button, made pressable again because LuckyDraw switches
// it off. Later spins get the advertisement button instead.
void LuckPanel::ShowBtn() {
    if (luckyNum <= 1 && go) {
        go->interactable = true;
        ShowControl(go, true);
    }
    if (luckyNum >= 2) ShowControl(lookAdButton, true);
}

void LuckPanel::ShowNoThanksButton() {
    ShowControl(noThanks, true);
    if (noThanks && !noThanksBound_) {  // once per panel: one press, one end of the visit
        noThanks->onClick.AddListener([this] { NoThanksOnClick(); });
        noThanksBound_ = true;
    }
}

void LuckPanel::NoThanksOnClick() {
    if (coinsFlying_) return;  // the coins reach the balance first
    FinishLuckyDraw();
}

// [SECTION] spinning

void LuckPanel::LuckyDraw() {
    if (spun_ || typeValueList.size() != kSlots) return;  // one spin per wheel, on a wheel that is set up
    spun_ = spinning_ = true;
    if (go) go->interactable = false;
    const LuckManage* manage = LuckManage::instance();
    // RewardNumber counts slots from 1, hence the + 1. The fallback follows the same rule with
    // eight whole turns: index 2 gives 8 x 360 + 60 x 2 = 3000 degrees.
    const int turn = manage ? manage->RewardNumber(prizeIndex + 1) : 8 * 360 + 60 * prizeIndex;
    slotCentre_ = static_cast<float>(turn);
    drawRotation = slotCentre_ + world().random().Range(LowestOffset(turn), kOffsetMax);
    {
        Prefs::Batch together;  // the wheel's counter and the prize it drew, or neither
        // Tested before luckyNum is raised, so it still names the spin being made: 1 and 2 count
        // for the small wheel, 3 for the big one.
        if (luckyNum <= 2) {
            Prefs::Add(StoredKeys::SmallTurntable, 1);
            engine::LogInfo("记录小转盘");
        } else {
            Prefs::Add(StoredKeys::BigTurntable, 1);
            engine::LogInfo("记录大转盘");
        }
        luckyNum += 1;
        // The prize is stored together with the number of the next spin before the wheel starts to
        // turn. If the game ends during the animation, Resume credits this prize and goes on with
        // the following wheel, so the spin is neither lost nor repeated.
        LuckyDrawVisit(luckyNum, typeValueList, prizeIndex, typeValueList[prizeIndex]).Store();
    }
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("wheel", {{"action", "spin"},
                               {"prizeIndex", prizeIndex},
                               {"prize", typeValueList[prizeIndex]},
                               {"drawRotation", drawRotation}});
    if (AudioManager::instance) StartRoutine(AudioManager::instance->PlayLuckAudio());
    StartRoutine(TurntableRotate());
}

// The turn eases out and stops at 0.99 of drawRotation: that share of a turn short of the slot's centre
// must stay inside the slot, so the random offset past the centre starts where it keeps the rest a margin
// inside the border (2 degrees for the first slots, a little more for the later ones).
float LuckPanel::LowestOffset(int turn) const {
    const float shortfall = (1.f - kRestRatio) * static_cast<float>(turn);
    // Solves 0.99 x (turn + offset) >= turn - 28 for the offset. For slot 5, turn is 3180, the
    // shortfall 31.8 and the result (31.8 - 28) / 0.99, about 3.84 degrees. For slot 0, turn is
    // 2880 and the result about 0.81, which the clamp lifts to 2.
    const float needed = (shortfall - (0.5f * kSlotDegrees - kSlotMargin)) / kRestRatio;
    return std::clamp(needed, kOffsetMin, kOffsetMax);
}

// A last guard for frame steps the easing never meets: the wheel never rests on a border.
float LuckPanel::KeepInsideSlot(float angle) const {
    // 30 - 2 = 28 degrees to either side, so a slot centred at 3000 allows a rest from 2972 to
    // 3028. It relies on slotCentre_ from the current LuckyDraw.
    const float reach = 0.5f * kSlotDegrees - kSlotMargin;
    return std::clamp(angle, slotCentre_ - reach, slotCentre_ + reach);
}

int LuckPanel::SlotUnderPointer(float angle) {
    float a = std::fmod(angle, 360.f);
    if (a < 0.f) a += 360.f;
    // Slots are centred on multiples of 60, so adding a half rounds to the nearest centre. An
    // angle of 333 gives floor(5.55 + 0.5) = 6, which the modulo folds back to slot 0.
    return static_cast<int>(std::floor(a / kSlotDegrees + 0.5f)) % kSlots;
}

engine::Routine LuckPanel::TurntableRotate() {
    float ratio = 0.01f;
    do {
        // Each frame closes a share of the remaining gap, so the wheel slows as it nears the end;
        // going from 0.01 to 0.99 takes about 5.7 seconds. The cap at 1 stops a frame longer than
        // 1.25 s from overshooting drawRotation.
        ratio += (1.f - ratio) * std::min(1.f, kEasing * time().deltaTime());
        float angle = drawRotation * ratio;
        // Applied on the last step only: earlier angles lie far from the winning slot, and
        // clamping them would make the wheel jump straight to it.
        if (ratio >= kRestRatio) angle = KeepInsideSlot(angle);
        restAngle_ = angle;
        if (rotateTarget) rotateTarget->SetEulerAngles({0.f, 0.f, angle});
        co_await engine::EndOfFrame();
    } while (ratio < kRestRatio);
    engine::Trace& trace = world().trace();
    if (trace.on())
        trace.Record("wheel", {{"action", "rest"},
                               {"angle", std::fmod(restAngle_, 360.f)},
                               {"slot", SlotUnderPointer(restAngle_)},
                               {"prizeIndex", prizeIndex},
                               {"prize", typeValueList[prizeIndex]}});

    // The prize's slot blinks.
    Picture* slot = nullptr;
    // What blinks is the picture on the icon's parent, not the icon itself. Without one, the waits
    // still run and the prize appears after the same 5 x 2 x 0.17 = 1.7 seconds.
    if (Picture* icon = itemImageList[prizeIndex].get(); icon && icon->node().parent())
        slot = icon->node().parent()->GetComponent<Picture>();
    for (int i = 0; i < kBlinks; ++i) {
        if (slot) slot->color = {1.f, 1.f, 1.f, 0.5f};
        co_await engine::Wait(kBlinkStep);
        if (slot) slot->color = engine::Vec4(1.f);
        co_await engine::Wait(kBlinkStep);
    }
    // Cleared only after the blinking, because GainPrize refuses to pay while it is set.
    spinning_ = false;

    PrizeShow();
    if (!prizeShowImage) co_return;
    // PriezScaleSmall fades this image towards half alpha when a prize is put away, so full alpha
    // has to be restored for the next one.
    prizeShowImage->color.w = 1.f;
    engine::Node& shown = prizeShowImage->node();
    shown.localScale = engine::Vec3(0.f);
    // Pop-in. The scale runs from the zero vector to (1, 1, 1), where a spherical interpolation is linear;
    // each step applies the scale the step before computed.
    engine::Vec3 scale(0.f);
    for (float timer = 0.f;;) {
        if (timer >= kPopIn) {
            shown.localScale = engine::Vec3(1.f);
            co_return;
        }
        shown.localScale = scale;
        scale = engine::Vec3(timer / kPopIn);
        timer += time().deltaTime();
        co_await engine::EndOfFrame();
    }
}

void LuckPanel::PrizeShow() {
    if (AudioManager* audio = AudioManager::instance) audio->PlaySfx(audio->upgrade, 0.f, 1.f);
    Show(prizePanel, true);
    if (prizeShowImage)
        if (const Picture* icon = itemImageList[prizeIndex].get()) ShowPicture(*prizeShowImage, icon->picturePath());
    Show(turntable_core, false);
    // GainPrize switches this button off after a successful collection, so each new prize must
    // switch it on again.
    if (resetButton) resetButton->interactable = true;
    ShowControl(resetButton, true);
}

// [SECTION] collecting

void LuckPanel::GainPrize() {
    // Pays once per spin, and only after the wheel has come to rest. SetUp clears these flags for
    // the next wheel.
    if (!spun_ || spinning_ || collected_ || prizeIndex >= static_cast<int>(typeValueList.size())) return;
    // A copy is needed: for goods, Reset_ below may set up the next wheel and refill typeValueList
    // before the trace at the end records this prize.
    const std::string value = typeValueList[prizeIndex];
    const auto [kind, rest] = Split(value);
    if (kind == "Money") {
        int amount = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
        // The whole text must be a number that fits an int: "250" passes, while "25x", an empty
        // text or an overflowing number is logged and pays nothing. collected_ is still false at
        // that point.
        if (ec != std::errc() || end != rest.data() + rest.size()) {
            engine::LogError("LuckPanel: the coin prize '", value, "' is no amount");
            return;
        }
        // coinsFlying_ holds back the No,Thanks button until Reset_ clears it 1.5 seconds later,
        // so the level is not reloaded while the coins are under way.
        collected_ = coinsFlying_ = true;
        if (GameManager::instance)
            GameManager::instance->FlyCoins(amount, kFlyingCoins, prizes ? prizes->position() : engine::Vec3(0.f),
                                            LuckyDrawVisit::PrizeCredited);
        Invoke("Reset_", kNextWheelAfterCoins);
    } else if (kind == G::UNLOCK_TYPE_SKIN || kind == G::UNLOCK_TYPE_SHIELD) {
        collected_ = true;
        Prefs::Batch together;  // the goods, and the visit past its prize
        Prefs::Set(kind == G::UNLOCK_TYPE_SKIN ? StoredKeys::OutfitOwned : StoredKeys::ShieldOwned, rest, 1);
        LuckyDrawVisit::PrizeCredited();
        Reset_();
    } else {
        return;  // no prize of an unknown kind, and no reset
    }
    if (resetButton) resetButton->interactable = false;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("wheel", {{"action", "collect"}, {"prize", value}});
}

// Called directly after goods and by timer after coins. Clearing coinsFlying_ makes the way out
// work again.
void LuckPanel::Reset_() {
    coinsFlying_ = false;
    StartRoutine(PriezScaleSmall());
    ResetTurntable();
}

engine::Routine LuckPanel::PriezScaleSmall() {
    if (!prizeShowImage) co_return;
    engine::Node& shown = prizeShowImage->node();
    engine::Vec3 scale(1.f);
    // t grows by 2.5 per second, so the prize shrinks away in 0.4 seconds while its alpha drops
    // towards 0.5.
    for (float t = 0.f; t < 1.f;) {
        // The image may disappear between two frames, so it is checked again before its node is
        // touched.
        if (!prizeShowImage) co_return;
        shown.localScale = scale;
        prizeShowImage->color.w = 1.f - 0.5f * t;
        scale = engine::Vec3(1.f - t);  // towards the zero vector a spherical interpolation is linear
        t += 2.5f * time().deltaTime();
        co_await engine::EndOfFrame();
    }
}

// Chooses what follows a collected prize. LuckyDraw has already raised luckyNum, so 2 means
// another small wheel, 3 the big wheel and 4 the end of the visit.
void LuckPanel::ResetTurntable() {
    ShowControl(resetButton, false);
    const bool moreSpins = luckyNum == 2 || luckyNum == 3;
    if (moreSpins && !SDKManager::IsMasterSwitchOn()) {
        FinishLuckyDraw();  // the next spins stand behind an advertisement button that cannot work
        return;
    }
    if (luckyNum == 1 || luckyNum == 2)
        Init(TurntableType::SmallTurntable);
    else if (luckyNum == 3)
        Init(TurntableType::BigTurntable);
    else
        FinishLuckyDraw();
}

void LuckPanel::SetCoinText() {
    if (coinsText) coinsText->text = G::FormatNum(G::dc.GetCoins());
}

// [SECTION] the advertisement button and the end

void LuckPanel::LookAd() {
    if (SDKManager::IsMasterSwitchOn()) UpgradeSceneByRewardedAds();
}

void LuckPanel::UpgradeSceneByRewardedAds() {
    ShowControl(lookAdButton, false);
    Invoke("LuckyDraw", 0.f);  // no advertisement is attached: the spin is granted at once
}

void LuckPanel::LoadSceneCallBack() {
    SDKManager::SetSuccessCallback(this, [this] {
        ShowControl(lookAdButton, false);
        Invoke("LuckyDraw", 0.f);
    });
}

void LuckPanel::FinishLuckyDraw() {
    // The visit can end through the No,Thanks button or after a prize; the flag lets the level
    // reload only once per panel.
    if (finished_) return;
    finished_ = true;
    LuckyDrawVisit::Close();
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("wheel", {{"action", "finish"}});
    if (GameManager::instance) GameManager::instance->ReloadLevel();
}

// [SECTION] a visit cut short

bool LuckPanel::Resume(const LuckyDrawVisit& visit) {
    // Takes up a stored visit and returns true when a wheel is on show, false when no spin is left
    // and the visit has been closed. A stored prize means its wheel was already spun and
    // visit.spin names the next one, so the prize is credited and a new wheel is drawn. Without a
    // prize, the stored wheel is shown as it was.
    luckyNum = visit.spin;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("wheel", {{"action", "resume"}, {"spin", luckyNum}});
    if (!visit.prize.empty()) CreditStoredPrize(visit.prize);
    const bool wheelShown = visit.wheel() && visit.prize.empty();
    // The second and third spins stand behind the advertisement button, which needs its switch.
    const bool spinLeft = luckyNum == 1 || ((luckyNum == 2 || luckyNum == 3) && SDKManager::IsMasterSwitchOn());
    // Checked after the prize is credited, so a visit whose last spin was made still pays out
    // before it closes.
    if (!spinLeft) {
        LuckyDrawVisit::Close();
        return false;
    }
    const TurntableType type = luckyNum == 3 ? TurntableType::BigTurntable : TurntableType::SmallTurntable;
    SetUp(type, wheelShown ? &visit : nullptr);
    return true;
}

// Credits a prize that was drawn but not collected, without the flying coins or the prize panel.
// Unlike GainPrize, it moves the visit on even when the amount cannot be read or the kind is
// unknown; such a prize adds nothing and does not come up again at the next start.
void LuckPanel::CreditStoredPrize(const std::string& value) {
    const auto [kind, rest] = Split(value);
    {
        Prefs::Batch together;  // the prize, and the visit past it
        if (kind == "Money") {
            int amount = 0;
            const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
            if (ec == std::errc() && end == rest.data() + rest.size()) G::dc.AddCoins(amount);
            G::dc.Save();
        } else if (kind == G::UNLOCK_TYPE_SKIN || kind == G::UNLOCK_TYPE_SHIELD) {
            Prefs::Set(kind == G::UNLOCK_TYPE_SKIN ? StoredKeys::OutfitOwned : StoredKeys::ShieldOwned, rest, 1);
        }
        LuckyDrawVisit::PrizeCredited();
    }
    // Placed after the block so that the batch has ended and its changes are complete when they
    // are flushed.
    Prefs::Flush();
    engine::LogInfo("lucky draw: the prize ", value, ", drawn before the game last ended, is credited");
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("wheel", {{"action", "collect"}, {"prize", value}, {"resumed", true}});
}

const char* LuckPanel::TurntableName() const { return type_ == TurntableType::BigTurntable ? "big" : "small"; }
