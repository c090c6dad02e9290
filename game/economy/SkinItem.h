#pragma once
// One outfit tile of the shop (see ShopTile): the outfit with id outfitIndex + 1, its icon
// "Characters/Icons/" + (outfitIndex + 1). Wearing it rebuilds the warrior's outfit model.
#include "game/economy/ShopTile.h"

class SkinItem : public ShopTile {
public:
    engine::Ref<engine::ui::Image> outfitIcon;  ///< scene: hidden while the item is locked
    int outfitIndex = 0;                        ///< the tile index

    int Index() const override { return outfitIndex; }
    void SetIndex(int i) override { outfitIndex = i; }
    engine::ui::Image* Icon() const override { return outfitIcon.get(); }

protected:
    const KindInfo& Kind() const override;
    std::string IconName() const override;
    void BecomeWorn(ShopManager& shop) override;
    void PickInShop(ShopManager& shop) override;
    void Redress() override;
};
