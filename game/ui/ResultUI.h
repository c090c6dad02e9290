#pragma once
// The result screen: the victory or failure panel, and the unlock panel that replaces it after a won level.
// The panel shows the form it was opened in: the title and its colour, the victory or defeat art and the
// buttons of that form (continue after a victory; again and skip after a defeat).
#include <string>

#include "engine/scene/Component.h"

class Label;
namespace engine {
class Node;
}

class ResultUI : public engine::Component {
public:
    engine::Ref<engine::Node> resultPanel;     ///< scene
    engine::Ref<engine::Node> unlockPanel;     ///< scene
    engine::Ref<Label> titleText;              ///< scene: "VICTORY!" or "ALMOST"
    engine::Ref<Label> levelText;              ///< scene: "LEVEL " and the level played
    engine::Ref<engine::Node> SuccessImage;    ///< scene: the victory art
    engine::Ref<engine::Node> FailImage;       ///< scene: the defeat art
    engine::Ref<engine::Node> continueButton;  ///< scene: victory only
    engine::Ref<engine::Node> retryButton;     ///< scene: defeat only
    engine::Ref<engine::Node> skipBtn;         ///< scene: defeat only
    std::string victoryColor = "#FFF731";      ///< the title's colour after a victory
    std::string failColor = "#FFFFFF";         ///< and after a defeat
    bool isSuccess = false;                    ///< the form last shown

    /// Opens the result panel in its success or failure form.
    void ShowResult(bool isSuccess);
    /// Swaps the result panel for the unlock panel.
    void ShowUnlockPanel();

private:
    void ShowForm(bool success);
};
