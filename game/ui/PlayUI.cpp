#include "game/ui/PlayUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "game/core/G.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"

namespace {

void Show(const engine::Ref<engine::Node>& node, bool enable) {
    if (node) node->SetActive(enable);
}

}  // namespace

void PlayUI::UpdateUI(int curLevel) {
    if (coinText) coinText->text = G::FormatNum(G::dc.GetCoins());
    if (levelText) levelText->text = "LEVEL " + std::to_string(curLevel);
}

void PlayUI::SetActive(bool enable) { node().SetActive(enable); }

void PlayUI::ShowArrowGuide(bool enable) { Show(arrowGui, enable); }

void PlayUI::SetDragTipActive(bool enable) {
    if (dragTips) dragTips->node().SetActive(enable);
    Show(guideImg, enable);
}

void PlayUI::HideLevelText() {
    if (levelText) levelText->node().SetActive(false);
}

void PlayUI::GameStartHideUI() {
    HideLevelText();
    SetDragTipActive(false);
    Show(playImage, false);
    Show(shopBtn, false);
}

void PlayUI::ShowNextButton() { Show(nextButton, true); }

void PlayUI::HideNextButton() { Show(nextButton, false); }

void PlayUI::SetWaveProgressActive(bool enable) { Show(progressBg, enable); }

void PlayUI::SetWaveProgressValue(float value) {
    if (progressimg) progressimg->SetFillAmount(value);
}
