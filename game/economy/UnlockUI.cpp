#include "game/economy/UnlockUI.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"
#include "game/ui/ModelIcon.h"
#include "game/ui/Picture.h"

namespace {

constexpr float kPanelPopIn = 0.2f, kButtonPopIn = 0.5f, kPopFrom = 0.7f;
constexpr float kCoverDuration = 1.f, kCoverSpeed = 0.1f;
constexpr float kRefuseDelay = 1.5f;  // game time
constexpr int kIconPixels = 256;

void Show(const engine::Ref<engine::Node>& node, bool enable) {
    if (node) node->SetActive(enable);
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// The bar as drawn: 0 (empty) to 1 (full). The progress itself may pass 1 (the panels counted passed a goods'
// levelNum: they carry on from a goods owned meanwhile, the data changed, or the game closed on a full bar
// before the player chose); the bar then shows full, not fuller. NaN shows empty.
float BarFill(float progress) { return progress > 0.f ? std::min(progress, 1.f) : 0.f; }

}  // namespace

// [SECTION] the target

int UnlockUI::TargetOrder(const std::vector<UnlockGoods>& lockItemList, int curUnlockId, size_t goodsCount) {
    for (long long i = std::max(1, curUnlockId); i <= static_cast<long long>(goodsCount); ++i)
        for (const UnlockGoods& goods : lockItemList)
            if (goods.unlockOrder == i) return static_cast<int>(i);
    return 0;
}

int UnlockUI::unlockItemId() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) return 0;
    return TargetOrder(gm->lockItemList, Prefs::Get(StoredKeys::CurUnlockId), G::dc.gd.unlockGoodDict.size());
}

// [SECTION] opening

void UnlockUI::Start() {
    SetCaptions();
    Show(adBtn, false);
    Show(unAdBtn, false);
    Show(continueBtn, false);
    Show(refuseBtn, false);
    const int target = unlockItemId();
    // The goods at "CurUnlockId" is owned already: the bar works towards the one found, and counts for it.
    if (target > Prefs::Get(StoredKeys::CurUnlockId)) Prefs::Set(StoredKeys::CurUnlockId, target);
    Prefs::Add(StoredKeys::UnlockLevel, 1);
    unlockLevel = Prefs::Get(StoredKeys::UnlockLevel);
    progressOrigin = Prefs::Get(StoredKeys::UnlockGoodProgress);
    if (target != 0)
        for (const UnlockGoods& goods : G::dc.gd.unlockGoodDict)
            if (goods.unlockOrder == target) {
                ShowGoods(goods);
                break;
            }
    StartRoutine(UnlockInit());
}

void UnlockUI::SetCaptions() {
    SetText(gotText, L::_("GOT"));
    SetText(noadgotText, L::_("ACCEPT"));
    SetText(refuseText, L::_("No,Thanks"));
    SetText(titleText, L::_("New Skin"));
    SetText(continueBtnText, L::_("CONTINUE"));
}

void UnlockUI::ShowGoods(const UnlockGoods& goods) {
    const GameData& gd = G::dc.gd;
    isShield = goods.type == G::UNLOCK_TYPE_SHIELD;
    std::string iconName, modelPath;
    if (isShield) {
        if (const Shields* shield = gd.shieldDict.Get(goods.typeId)) {
            iconName = shield->iconName;
            modelPath = "Shields/Models/" + shield->name;
        }
    } else if (const Skins* skin = gd.skinDict.Get(goods.typeId)) {
        iconName = skin->iconName;
        modelPath = "Characters/Models/Character" + skin->name;
    }
    ShowIcon(modelPath);
    // A goods needing no panel would divide by zero: the data check reports it, the panel counts it as one.
    needLevelNum = goods.levelNum;
    if (needLevelNum < 1) {
        engine::LogWarning("unlock goods ", goods.id, ": levelNum ", goods.levelNum, " counts as 1");
        needLevelNum = 1;
    }
    ShowFrame(false);
    unlockGoodIndex = goods.typeId;
    SetText(unlockName, L::_((isShield ? "Shield " : "Skin ") + iconName));
    if (mask) mask->SetFillAmount(1.f - BarFill(progressOrigin));
    progressEnd = static_cast<float>(unlockLevel) / static_cast<float>(needLevelNum);
    isNeedWatchAd = goods.ad == 1;
}

void UnlockUI::ShowIcon(const std::string& modelPath) {
    ModelIcon::Release(world(), icon_);
    icon_ = modelPath.empty() ? engine::UiPicture{} : ModelIcon::Render(world(), modelPath, kIconPixels);
    const bool drawn = icon_.texture != 0;
    if (unlockGoodImg) {
        unlockGoodImg->SetPicture(icon_);
        unlockGoodImg->color = drawn ? engine::Vec4(1.f) : engine::Vec4(0.f);  // clear when the art stands in
    }
    Show(shieldArt, !drawn && isShield);
    Show(outfitArt, !drawn && !isShield);
}

void UnlockUI::ShowFrame(bool earned) {
    Show(unlocking, !earned);
    Show(unlocked, earned);
}

void UnlockUI::OnDestroy() { ModelIcon::Release(world(), icon_); }

// [SECTION] the panel's routine (real frame time, but for the wait before the refuse button)

engine::Routine UnlockUI::PopIn(engine::Ref<engine::Node> node, float from, float duration) {
    if (!node) co_return;
    float timer = 0.f;
    node->localScale = engine::Vec3(from);
    while (timer < duration) {
        co_await engine::NextFrame();
        if (!node) co_return;
        timer += time().unscaledDeltaTime();
        node->localScale = engine::Vec3(from + (1.f - from) * timer / duration);  // not clamped: ends near 1
    }
}

engine::Routine UnlockUI::UnlockInit() {
    co_await PopIn(unlockPanel ? &unlockPanel->node() : nullptr, kPopFrom, kPanelPopIn);

    // The cover shrinks faster and faster: each step takes off the time elapsed times the speed.
    float timer = 0.f;
    const float targetFill = std::max(0.f, 1.f - progressEnd);
    while (mask && targetFill < mask->fillAmount()) {
        co_await engine::NextFrame();
        if (!mask) co_return;
        timer += time().unscaledDeltaTime();
        mask->SetFillAmount(mask->fillAmount() - timer * kCoverSpeed / kCoverDuration);
    }
    Prefs::Set(StoredKeys::UnlockGoodProgress, progressEnd);

    if (progressEnd >= 1.f) {
        engine::Ref<engine::Node> take = isNeedWatchAd ? adBtn : unAdBtn;
        Show(take, true);
        co_await PopIn(take, kPopFrom, kButtonPopIn);
        ShowFrame(true);
        co_await engine::Wait(kRefuseDelay);
        Show(refuseBtn, isNeedWatchAd);
    } else {
        Show(continueBtn, true);
        co_await PopIn(continueBtn, kPopFrom, kButtonPopIn);
    }
}

// [SECTION] the buttons

bool UnlockUI::Act() {
    if (acted_) return false;
    acted_ = true;
    return true;
}

void UnlockUI::RestartBar() {
    Prefs::Set(StoredKeys::UnlockLevel, 0);
    Prefs::Add(StoredKeys::CurUnlockId, 1);
    Prefs::Set(StoredKeys::UnlockGoodProgress, 0.f);
}

void UnlockUI::ContinueBtnOnClick() {
    if (!Act()) return;
    if (GameManager::instance) GameManager::instance->ReloadLevel();
}

void UnlockUI::RefuseBtnOnClick() {
    if (!Act()) return;
    {
        Prefs::Batch together;
        RestartBar();
    }
    if (GameManager::instance) GameManager::instance->NextLevel(true);
}

void UnlockUI::PlayAd() { GotReward(); }

void UnlockUI::GotReward() {
    if (!Act()) return;
    const GameData& gd = G::dc.gd;
    {
        Prefs::Batch together;  // the goods and the bar's restart, or neither
        if (isShield) {
            if (const Shields* shield = gd.shieldDict.Get(unlockGoodIndex))
                Prefs::Set(StoredKeys::ShieldOwned, shield->iconName, 1);
        } else if (const Skins* skin = gd.skinDict.Get(unlockGoodIndex)) {
            Prefs::Set(StoredKeys::OutfitOwned, skin->iconName, 1);
        }
        RestartBar();
    }
    if (GameManager::instance) GameManager::instance->ReloadLevel();
}
