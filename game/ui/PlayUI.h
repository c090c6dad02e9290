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
    engine::Ref<Label> coinText;
    engine::Ref<Label> levelText;
    engine::Ref<Label> dragTips;
    engine::Ref<engine::Node> guideImg;
    engine::Ref<engine::Node> playImage;
    engine::Ref<engine::Node> shopBtn;
    engine::Ref<engine::Node> nextButton;
    engine::Ref<engine::Node> progressBg;
    engine::Ref<Picture> progressimg;
    engine::Ref<engine::Node> arrowGui;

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
