#pragma once
// One shield tile of the shop (see ShopTile): the shield with id shieldIndex + 1, its icon
// "Shields/Icons/" + (shieldIndex + 1). Wearing it swaps the shield in the warrior's hand.
#include "game/economy/ShopTile.h"

class ShieldItem : public ShopTile {
public:
    engine::Ref<engine::ui::Image> shieldIcon;  ///< scene: hidden while the item is locked
    int shieldIndex = 0;                        ///< the tile index

    int Index() const override { return shieldIndex; }
    void SetIndex(int i) override { shieldIndex = i; }
    engine::ui::Image* Icon() const override { return shieldIcon.get(); }

protected:
    const KindInfo& Kind() const override;
    std::string IconName() const override;
    void BecomeWorn(ShopManager& shop) override;
    void PickInShop(ShopManager& shop) override;
    void Redress() override;
};
