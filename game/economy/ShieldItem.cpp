/*
 * Supplies what sets a shield tile apart from the shared shop tile: its stored keys and icon set,
 * its icon's name, and how a choice reaches the shop and the warrior's hand.
 */
#include "game/economy/ShieldItem.h"

#include "engine/scene/Node.h"
#include "game/combat/Character.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/data/StoredKeys.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/ShopManager.h"

const ShopTile::KindInfo& ShieldItem::Kind() const {
    static const KindInfo kind{StoredKeys::ShieldOwned, StoredKeys::ShieldIndex, StoredKeys::CanWatchAdToUnlockShield,
                               ItemIcons::kShieldIcons, G::UNLOCK_TYPE_SHIELD};
    return kind;
}

std::string ShieldItem::IconName() const {
    // Tile indices start at 0 and record ids at 1, so tile 0 reads record 1; an id without a
    // record gives an empty name.
    const Shields* record = G::dc.gd.shieldDict.Get(shieldIndex + 1);
    return record ? record->iconName : std::string();
}

// Sets the selection directly, whereas PickInShop goes through PickThis, which first unpicks the
// tile selected before.
void ShieldItem::BecomeWorn(ShopManager& shop) { shop.selectedShieldItem = this; }

void ShieldItem::PickInShop(ShopManager& shop) { shop.PickThis(this); }

// The shield in the current outfit model's hand is swapped for the one of the stored "shield_index".
void ShieldItem::Redress() {
    ShopManager* shop = ShopManager::instance.get();
    Warrilor* warrior = shop ? shop->Wearer() : nullptr;
    engine::Node* model = warrior ? warrior->GetCharacter() : nullptr;
    if (Character* body = model ? model->GetComponent<Character>() : nullptr) body->ExchangeShield();
}
