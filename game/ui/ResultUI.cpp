#include "game/ui/ResultUI.h"

#include "engine/scene/Node.h"

void ResultUI::ShowResult(bool success) {
    isSuccess = success;
    node().SetActive(true);
    if (resultPanel) resultPanel->SetActive(true);
    if (unlockPanel) unlockPanel->SetActive(false);
}

void ResultUI::ShowUnlockPanel() {
    node().SetActive(true);
    if (resultPanel) resultPanel->SetActive(false);
    if (unlockPanel) unlockPanel->SetActive(true);
}
