#pragma once
// What the shop's outfit tile (SkinItem) and shield tile (ShieldItem) share: one tile of a tab's grid,
// standing for the item of tile index i (the record with id i + 1). It shows whether the item is worn
// (`picked`), owned (`got`) or still locked (its template's own look, with a padlock; the item's picture is
// given to the icon only by Open), wears an owned item when tapped, and answers a tap on a locked one with
// where it comes from ("From the lucky box").
//
// Life: Locked -> (InitItem, Unlock or PlayAdGot: Open) -> Got or Picked; Got <-> Picked as the player
// picks another tile of the tab. The two kinds differ only in their keys, their icons, the shop's field
// that holds the tab's worn tile and what wearing changes on the warrior; those are the virtual parts.
//
// Trace: "shop" {"action":"flash","tab":t,"index":i} when it flashes in a draw, {"action":"wear",...}
// when a tap wears it.
#include <string>

#include "engine/scene/Component.h"
#include "game/data/StoredKey.h"
#include "game/economy/ItemStatus.h"
#include "game/ui/Sprite.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
}
class ShopManager;

class ShopTile : public engine::Component {
public:
    // [SECTION] scene
    Sprite picked;                          ///< the background when worn
    Sprite got;                             ///< the background when owned
    Sprite locked;                          ///< the locked look (the template's own; never set by the code)
    engine::Ref<engine::ui::Image> bg;      ///< the background
    engine::Ref<engine::ui::Image> adIcon;  ///< the advertisement mark
    engine::Ref<engine::Node> lockMark;     ///< the padlock of the locked look, gone once owned
    ItemStatus itemStatus = ItemStatus::Locked;

    // [SECTION] operations
    /// Opens tile 0 and every owned item; shows the advertisement mark when the tile's key holds 1.
    void InitItem();
    /// The owned look: worn (picked, and the tab's worn tile in the shop) or owned (got), with the icon shown.
    /// Stores nothing and dresses nobody.
    void Open();
    /// The tile's click action: wears an owned item at once; a locked one says where it comes from.
    void Pick();
    /// A worn tile goes back to owned.
    void Unpick();
    /// Shows the icon tinted grey for 0.1 s (a draw passing over the tile): on a locked tile, the icon's
    /// template look behind the padlock, never the item.
    void Blink();
    /// The icon back to white and hidden.
    void Reset();
    /// A locked tile becomes owned: Open, then the owned key.
    void Unlock();
    /// The advertisement claim: owned and worn (stored), the mark gone; the warrior is not re-dressed.
    void PlayAdGot();
    /// Points the advertisement layer's success at PlayAdGot.
    void LoadSceneCallBack();

    /// The tile index i.
    virtual int Index() const = 0;
    virtual void SetIndex(int i) = 0;
    /// The item's icon.
    virtual engine::ui::Image* Icon() const = 0;
    /// The icon resource of tile i: "Characters/Icons/" or "Shields/Icons/" followed by i + 1.
    std::string IconPath() const;
    /// "skin" or "shield": the tab, in the trace.
    const char* Tab() const { return Kind().tab; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    /// The keys and names of one kind of tile.
    struct KindInfo {
        IntKeyFamily owned;    ///< + the record's iconName
        IntKey worn;           ///< the worn tile index
        IntKeyFamily adMark;   ///< + the tile index
        const char* iconRoot;  ///< the icon resources' folder
        const char* tab;
    };
    virtual const KindInfo& Kind() const = 0;
    /// The record's iconName (the owned key's suffix); empty, logged once, when the record is missing.
    virtual std::string IconName() const = 0;
    /// The shop's worn tile of this kind becomes this one.
    virtual void BecomeWorn(ShopManager& shop) = 0;
    /// ShopManager::PickThis with this tile.
    virtual void PickInShop(ShopManager& shop) = 0;
    /// Dresses the warrior in the newly worn item.
    virtual void Redress() = 0;

private:
    void Trace(const char* action) const;
    void StoreOwned() const;
    void LoadIcon(engine::ui::Image& icon) const;
};
