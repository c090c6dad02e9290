#pragma once
// The in-game HUD: level number, coins, drag hint, wave progress, throw guide, next and shop buttons.
// The controller, the spawner and the throw line switch its elements; it keeps no model of its own.
#include "engine/scene/Component.h"

class Label;
class Picture;
namespace engine {
class Node;
}

class PlayUI : public engine::Component {
public:
    // [SECTION] scene elements
    Label* coinText = nullptr;
    Label* levelText = nullptr;
    Label* dragTips = nullptr;
    engine::Node* guideImg = nullptr;
    engine::Node* playImage = nullptr;
    engine::Node* shopBtn = nullptr;
    engine::Node* nextButton = nullptr;
    engine::Node* progressBg = nullptr;
    Picture* progressimg = nullptr;
    engine::Node* arrowGui = nullptr;

    /// Coins from the store and "LEVEL " + curLevel.
    void UpdateUI(int curLevel = 1);
    /// Shows or hides the whole HUD.
    void SetActive(bool enable);
    void ShowArrowGuide(bool enable);
    /// The drag hint and its picture together.
    void SetDragTipActive(bool enable);
    void HideLevelText();
    /// Play begins: the level text, drag hint, start picture and shop button go.
    void GameStartHideUI();
    void ShowNextButton();
    void HideNextButton();
    void SetWaveProgressActive(bool enable);
    /// The bar's fill, 0 to 1.
    void SetWaveProgressValue(float value);
};
