/*
 * Supplies the outfit side of a shop tile: its keys, its record's name, the shop field it fills
 * and the warrior's change of model.
 */
#include "game/economy/SkinItem.h"

#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/data/StoredKeys.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/ShopManager.h"

const ShopTile::KindInfo& SkinItem::Kind() const {
    static const KindInfo kind{StoredKeys::OutfitOwned, StoredKeys::OutfitIndex, StoredKeys::CanWatchAdToUnlockOutfit,
                               ItemIcons::kOutfitIcons, G::UNLOCK_TYPE_SKIN};
    return kind;
}

std::string SkinItem::IconName() const {
    // Record ids start at 1, so tile 0 reads id 1. A missing record gives an empty name, which the
    // base class neither looks up nor stores.
    const Skins* record = G::dc.gd.skinDict.Get(outfitIndex + 1);
    return record ? record->iconName : std::string();
}

void SkinItem::BecomeWorn(ShopManager& shop) { shop.selectedSkinItem = this; }

void SkinItem::PickInShop(ShopManager& shop) { shop.PickThis(this); }

// The outfit model is rebuilt from the stored "outfit_index"; the new model mounts the worn shield itself.
void SkinItem::Redress() {
    ShopManager* shop = ShopManager::instance.get();
    if (Warrilor* warrior = shop ? shop->Wearer() : nullptr) warrior->ExchangeShield();
}
