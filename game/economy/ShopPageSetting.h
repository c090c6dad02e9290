#pragma once
// The look of a shop tab: its picture when it is the tab in view (`choosen`) and when it is not.
#include "engine/scene/Component.h"
#include "game/ui/Sprite.h"

namespace engine::ui {
class Image;
}

class ShopPageSetting : public engine::Component {
public:
    Sprite choosen;
    Sprite unChoosen;
    engine::Ref<engine::ui::Image> shopPageImg;  ///< the image on the same object, found at creation

    void UpdateUI(bool isChoose);
    void Awake() override;
};
