/*
 * Swaps a shop tab's picture on its own node's image; does nothing until Awake has found one.
 */
#include "game/economy/ShopPageSetting.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

void ShopPageSetting::Awake() { shopPageImg = node().GetComponent<engine::ui::Image>(); }

void ShopPageSetting::UpdateUI(bool isChoose) {
    if (shopPageImg) (isChoose ? choosen : unChoosen).ApplyTo(*shopPageImg);
}
