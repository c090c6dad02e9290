#include "game/ui/ResultUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/ui/Label.h"

namespace {

void Show(const engine::Ref<engine::Node>& node, bool enable) {
    if (node) node->SetActive(enable);
}

}  // namespace

void ResultUI::ShowResult(bool success) {
    isSuccess = success;
    ShowForm(success);
    node().SetActive(true);
    Show(resultPanel, true);
    Show(unlockPanel, false);
}

void ResultUI::ShowUnlockPanel() {
    node().SetActive(true);
    Show(resultPanel, false);
    Show(unlockPanel, true);
}

void ResultUI::ShowForm(bool success) {
    if (titleText) {
        titleText->text = success ? "VICTORY!" : "ALMOST";
        engine::ui::ParseHtmlColor(success ? victoryColor : failColor, titleText->color);
    }
    if (levelText && GameManager::instance)
        levelText->text = "LEVEL " + std::to_string(GameManager::instance->curLevel);
    Show(SuccessImage, success);
    Show(FailImage, !success);
    Show(continueButton, success);
    Show(retryButton, !success);
    Show(skipBtn, !success);
}
