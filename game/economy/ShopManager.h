#pragma once
// The shop: two tabs of item tiles (outfits and shields), each a grid split into pages of nine (three
// columns of three) that scrolls sideways, with page dots under it. Owned items are worn with a tap; locked
// ones are won by a paid draw among the locked tiles of the page in view: the tiles flash one after another
// and the last one flashed is bought, worn and celebrated. Every draw raises the next price (the price steps
// of the game data, the 30th for every draw after it). A button gives free coins.
//
// One shop at a time, reached through `instance`; a second one removes itself. It is set up the first time
// it is shown. In the play scene it is the overlay that GameManager::EnterShop shows and hides; in the shop
// scene it stands on its own over a showcase of the warrior (`warrilor`).
//
// Layout: tile i of a tab lies on page i / pageSize, in column (i mod pageSize) / 3 and row i mod 3 of it, so
// that its anchored x divided by the page width gives its page. The grid's content is whole pages wide.
//
// A draw in progress (isGambling) takes no second draw, and the tabs and the close control wait for it;
// hiding the shop ends it. Its purchase is one store write: the coins go and the item comes together.
//
// Trace: "shop" {"action":"draw","tab":t,"page":p,"locked":n,"price":c} when a draw starts,
// {"action":"buy","tab":t,"index":i,"price":c} when it buys; the tiles add "flash" and "wear", the page dots
// "page".
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Label;
class Selectable;
}  // namespace engine::ui
class Confetti;
class ItemIcons;
class Pagination;
class ShieldItem;
class ShopPageSetting;
class ShopTile;
class SkinItem;
class Warrilor;

class ShopManager : public engine::Component {
public:
    ShopManager();
    ~ShopManager() override;

    // [SECTION] fields, in the order of the design (scene: wired by the scene builder)
    static engine::Ref<ShopManager> instance;  ///< the live shop; empty once it is destroyed
    engine::Ref<SkinItem> selectedSkinItem;    ///< the worn outfit's tile
    engine::Ref<ShieldItem> selectedShieldItem;
    engine::Ref<engine::ui::Label> unlockPriceText;  ///< scene: the draw's price
    engine::Ref<engine::ui::Label> coinsText;        ///< scene: the balance
    engine::Ref<engine::ui::Label> adBtnText;        ///< scene: the free-coins button's caption
    engine::Ref<engine::ui::Label> unlockTipText;    ///< scene: over the draw button
    engine::Ref<engine::ui::Label> titleBgText;      ///< scene: the title
    engine::Ref<engine::ui::Label> skinToggleText;   ///< scene: the outfit tab's caption
    engine::Ref<engine::ui::Label> shieldToggleText;
    engine::Ref<engine::Node> handImage;        ///< scene: the hand pointing at the draw button
    engine::Ref<engine::Node> skinContainer;    ///< scene: the outfit grid's content
    engine::Ref<engine::Node> shieldContainer;  ///< scene: the shield grid's content
    std::string skinItemPrefab;                 ///< scene: template path of an outfit tile (carries SkinItem)
    std::string shieldItemPrefab;               ///< scene: template path of a shield tile (carries ShieldItem)
    engine::Ref<engine::Node> skinBottomUI;     ///< scene: the outfit tab's part (its grid), shown with the tab
    engine::Ref<engine::Node> shieldBottomUI;
    engine::Ref<Pagination> pagination;            ///< scene: the dots under the grid
    engine::Ref<Confetti> confetti;                ///< scene: played after a draw
    std::vector<engine::Ref<SkinItem>> skinItems;  ///< the outfit tiles in index order
    std::vector<engine::Ref<ShieldItem>> shieldItems;
    int unlockPrice = 9999;       ///< the next draw's price
    bool isShieldRandom = false;  ///< the shield tab is in view
    int skinPageCount = 1;
    int shieldPageCount = 1;
    int skinCount = 0;
    int shieldCount = 0;
    int pageSize = 9;
    int bonusAmount = 1300;  ///< coins of the free-coins button

    // Beyond the design's fields (scene):
    engine::Ref<Warrilor> warrilor;    ///< the warrior the tiles dress; the play scene's controller's when empty
    engine::Ref<ItemIcons> itemIcons;  ///< draws the tiles' icons
    engine::Ref<ShopPageSetting> skinTab, shieldTab;  ///< the two tabs' looks
    /// The tabs and the close control: not to be used while a draw runs.
    std::vector<engine::Ref<engine::ui::Selectable>> heldDuringDraw;
    engine::Vec2 tileSize{178.f, 214.f};  ///< a tile's rectangle, content units
    bool isGambling = false;              ///< a draw runs

    // [SECTION] set-up
    /// unlockPrice <- the price step min(30, "shop_times").
    void InitUnlockPrice();
    /// Every caption, the price and the balance.
    void UpdateUI();
    /// Counts the tiles of each tab, marks the items outside the unlock sequence owned and sizes the grids.
    void InitSpecialPageCount();
    void InitSkinItems();
    void InitShieldItems();
    /// Shows `count` dots for the grid whose content is `container` (`count` itself is not used).
    void SetupPagination(engine::Node* container, int count, int pageCount);
    /// Where tile i's top-left corner lies in its grid's content.
    engine::Vec2 TilePosition(int i) const;

    // [SECTION] tabs
    void ShowSkinTabContent();
    void ShowShieldTabContent();

    // [SECTION] wearing
    /// The given tile becomes the tab's worn tile; the one worn before goes back to owned.
    void PickThis(SkinItem* item);
    void PickThis(ShieldItem* item);
    /// The warrior the tiles dress, or nullptr.
    Warrilor* Wearer() const;

    // [SECTION] the draw
    /// The draw button's click action.
    void RandomUnlock();
    std::vector<engine::Ref<SkinItem>> GetLockedItems() const;
    std::vector<engine::Ref<ShieldItem>> GetShieldLockedItems() const;
    /// The tiles of the list on page `pageIdx` (their anchored x over the page width), in list order.
    std::vector<engine::Ref<SkinItem>> GetPageItems(const std::vector<engine::Ref<SkinItem>>& list, int pageIdx) const;
    std::vector<engine::Ref<ShieldItem>> GetPageItems(const std::vector<engine::Ref<ShieldItem>>& list,
                                                      int pageIdx) const;
    /// The draw among the locked tiles of the page in view.
    engine::Routine Gamble(std::vector<engine::Ref<SkinItem>> list);
    engine::Routine Gamble(std::vector<engine::Ref<ShieldItem>> list);
    /// The purchase of the draw's winner.
    void GambleResult(SkinItem* item);
    void GambleResult(ShieldItem* item);
    /// "shop_times" + 1.
    void AddShopTimes();
    void Celebrate();
    /// The page of a tile (its anchored x over the page width).
    int PageOf(const ShopTile& tile) const;

    // [SECTION] coins
    /// The free-coins button's click action: bonusAmount coins at once (no advertisement is attached).
    void GetMoneyFromAd();
    /// Points the advertisement layer's success at the free coins.
    void LoadSceneCallBack();

    // [SECTION] hooks
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Draw(std::vector<engine::Ref<ShopTile>> locked);
    void Buy(ShopTile* tile);
    void HoldControls(bool held);
    void GrantBonus();
    void SizeGrid(engine::Node* container, int count, int& pageCount) const;
    template <class Tile>
    void MakeTiles(const std::string& prefab, engine::Node* container, int count, std::vector<engine::Ref<Tile>>& out);
    template <class Tile>
    std::vector<engine::Ref<Tile>> OnPage(const std::vector<engine::Ref<Tile>>& list, int pageIdx) const;
    bool started_ = false;
};
