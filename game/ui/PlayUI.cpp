#include "game/ui/PlayUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "game/audio/AudioManager.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/ui/L.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/ToastManager.h"

namespace {

constexpr float kFlagStep = 0.1f;     // fill added per step of a rising flag
constexpr float kFlagPeriod = 0.05f;  // game seconds between steps
constexpr float kFull = 1.f - 1e-4f;  // ten steps of 0.1 make a full flag, float sums notwithstanding

void Show(engine::Node* node, bool enable) {
    if (node) node->SetActive(enable);
}

void Show(engine::Component* element, bool enable) {
    if (element) element->node().SetActive(enable);
}

bool Shown(const engine::Component* element) { return element && element->node().activeSelf(); }

void Tap() {
    if (AudioManager::instance) AudioManager::instance->Tap();
}

}  // namespace

// [SECTION] first frame

void PlayUI::Start() {
    if (dragTips) dragTips->text = L::_("DRAG TO SHIELD");
    if (warningText) warningText->text = L::_("FINAL WAVE'S COMING!");
    if (shopText) shopText->text = L::_("SKIN");
    if (nextText) nextText->text = L::_("NEXT");
    ChoosePerfect();
}

// English draws from the first half of the pictures, every other language from index 3 on; the choice
// holds for the scene.
void PlayUI::ChoosePerfect() {
    const int n = static_cast<int>(perfects.size());
    if (n == 0) return;
    engine::Random& random = world().random();
    int index = Prefs::Get(StoredKeys::Language) == "en" ? random.Range(0, n / 2) : random.Range(3, n);
    if (index >= n) index = n - 1;  // fewer than four pictures: the last one
    perfectIndex_ = index;
    for (int i = 0; i < n; ++i) Show(perfects[i], i == index);
}

// [SECTION] captions and elements

void PlayUI::UpdateUI(int curLevel) {
    if (coinText) coinText->text = G::FormatNum(G::dc.GetCoins());
    if (levelText) levelText->text = L::_("LEVEL ") + std::to_string(curLevel);
}

void PlayUI::SetActive(bool enable) { node().SetActive(enable); }

void PlayUI::ShowArrowGuide(bool enable) { Show(arrowGui, enable); }

engine::Vec3 PlayUI::CollectMoneyPosition() const {
    return moneyIcon ? moneyIcon->node().position() : node().position();
}

void PlayUI::ShowTip() { Show(tipText, true); }

void PlayUI::ShowTip(std::string_view v) {
    if (tipText) tipText->text = L::_(v);
    ShowTip();
}

void PlayUI::HideTip() { Show(tipText, false); }

void PlayUI::ShowPerfectImg(bool enable) {
    const bool changed = percentImg && Shown(percentImg) != enable;
    Show(percentImg, enable);
    engine::Trace& trace = world().trace();
    if (!changed || !trace.on()) return;
    const bool chosen = perfectIndex_ >= 0 && perfectIndex_ < static_cast<int>(perfects.size());
    trace.Record("hud", {{"element", "praise"},
                         {"shown", enable},
                         {"picture", chosen ? perfects[perfectIndex_]->name : std::string()},
                         {"index", perfectIndex_}});
}

void PlayUI::ShowWarningBg(bool enable) {
    const bool changed = warningBg && Shown(warningBg) != enable;
    Show(warningBg, enable);
    engine::Trace& trace = world().trace();
    if (changed && trace.on()) trace.Record("hud", {{"element", "warning"}, {"shown", enable}});
}

void PlayUI::HideLevelText() { Show(levelText, false); }

void PlayUI::SetDragTipActive(bool enable) {
    Show(dragTips, enable);
    Show(guideImg, enable);
}

void PlayUI::GameStartHideUI() {
    HideTip();
    HideLevelText();
    SetDragTipActive(false);
    Show(playImage, false);
    Show(shopBtn, false);
    Show(settingsBtn, false);  // a language change reloads the level: only before it is played
}

void PlayUI::ShowNextButton() { Show(nextButton, true); }

void PlayUI::HideNextButton() { Show(nextButton, false); }

// [SECTION] flags

void PlayUI::ShowFlag(int index) {
    if (!flags || index < 0 || index >= static_cast<int>(flags->children().size())) return;  // no such flag
    engine::Node* flag = flags->children()[index].get();
    auto* picture = flag->GetComponent<Picture>();
    if (!picture) return;
    flag->SetActive(true);
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("hud", {{"element", "flag"}, {"index", index}});
    StartRoutine(RaiseFlag(picture));  // on the HUD: hiding the HUD stops it where it is
}

engine::Routine PlayUI::RaiseFlag(Picture* flag) {
    for (;;) {
        flag->SetFillAmount(flag->fillAmount() + kFlagStep);
        if (flag->fillAmount() >= kFull) flag->SetFillAmount(1.f);
        co_await engine::Wait(kFlagPeriod);
        if (flag->fillAmount() >= 1.f) co_return;
    }
}

// [SECTION] wave progress

void PlayUI::SetWaveProgressActive(bool enable) {
    const bool changed = progressBg && progressBg->activeSelf() != enable;
    Show(progressBg, enable);
    engine::Trace& trace = world().trace();
    if (changed && trace.on())
        trace.Record(
            "hud",
            {{"element", "progress"}, {"shown", enable}, {"value", progressimg ? progressimg->fillAmount() : 0.f}});
}

void PlayUI::SetWaveProgressValue(float value) {
    if (!progressimg) return;
    const float before = progressimg->fillAmount();
    progressimg->SetFillAmount(value);
    // A reset while the bar is away (the throw phase) is a named point of its own.
    engine::Trace& trace = world().trace();
    if (progressBg && !progressBg->activeSelf() && before != progressimg->fillAmount() && trace.on())
        trace.Record("hud", {{"element", "progress"}, {"value", progressimg->fillAmount()}});
}

// The fill moves every frame of a wave; where it holds still for a frame after moving (a wave's end, a
// freeze) it is recorded once.
void PlayUI::Update() {
    if (!progressimg || !progressBg || !progressBg->activeSelf()) return;
    const float now = progressimg->fillAmount();
    if (now != progressSeen_) {
        progressMoving_ = progressSeen_ >= 0.f;
        progressSeen_ = now;
        return;
    }
    if (!progressMoving_) return;
    progressMoving_ = false;
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("hud", {{"element", "progress"}, {"value", now}});
}

// [SECTION] trial controls

#if BULWARK_TEST_CONTROLS
void PlayUI::TestFlyMoney() {
    Tap();
    const int amount = world().random().Range(50, 200);  // 50 to 199
    if (GameManager::instance) GameManager::instance->FlyCoins(amount, amount / 10, node().position());
}

void PlayUI::TestToast() {
    Tap();
    ToastManager::Show("This is a test toast!", 1.f);
}
#endif
