/*
 * Runs the shop: fills an outfit grid and a shield grid with tiles, switches between them and
 * sells a random locked tile of the active tab for coins. A purchase runs from RandomUnlock
 * through Gamble to Draw, which flashes tiles, and ends in Buy, which charges, unlocks and wears
 * the last one flashed. isShieldRandom says which tab is drawn from, and isGambling bars tab
 * changes and further draws meanwhile. Both grids share one pagination, bound anew to the grid in
 * view at each tab change.
 */
#include "game/economy/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Warrilor.h"
#include "game/core/G.h"
#include "game/core/GameManager.h"
#include "game/core/Messages.h"
#include "game/core/SDKManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/economy/Pagination.h"
#include "game/economy/ShieldItem.h"
#include "game/economy/ShopPageSetting.h"
#include "game/economy/SkinItem.h"
#include "game/ui/Confetti.h"
#include "game/ui/L.h"
#include "game/ui/ToastManager.h"

engine::Ref<ShopManager> ShopManager::instance;

namespace {

constexpr int kLastPriceStep = 30;  // every draw from the 30th on costs the 30th price
constexpr float kGridHeight = 706.f;
constexpr int kRows = 3;
constexpr float kFlashEvery = 0.15f;  // seconds between the flashes of a draw
constexpr float kBuyAfter = 0.5f;     // seconds from the last flash to the purchase

// Scene references may be unset, so this helper and SetText skip a null one instead of making each
// caller test it.
void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void Tap() {
    if (AudioManager::instance) AudioManager::instance->Tap();
}

void Record(const engine::World& world, const char* action, nlohmann::json fields) {
    engine::Trace& trace = const_cast<engine::World&>(world).trace();
    if (!trace.on()) return;
    fields["action"] = action;
    trace.Record("shop", std::move(fields));
}

// Copies the list into the common tile type so that one Draw serves both tabs. Null entries stay
// in the result, which is why Draw tests a tile before using it.
template <class Tile>
std::vector<engine::Ref<ShopTile>> AsTiles(const std::vector<engine::Ref<Tile>>& list) {
    std::vector<engine::Ref<ShopTile>> out;
    out.reserve(list.size());
    for (const engine::Ref<Tile>& t : list) out.emplace_back(t.get());
    return out;
}

template <class Tile>
std::vector<engine::Ref<Tile>> Locked(const std::vector<engine::Ref<Tile>>& list) {
    std::vector<engine::Ref<Tile>> out;
    for (const engine::Ref<Tile>& t : list)
        if (t && t->itemStatus == ItemStatus::Locked) out.push_back(t);
    return out;
}

}  // namespace

ShopManager::ShopManager() = default;
ShopManager::~ShopManager() = default;

// [SECTION] hooks

void ShopManager::Awake() {
    // Returning here keeps `instance` on the first shop; going on would point it at a node that is
    // being destroyed.
    if (instance && instance.get() != this) {
        engine::LogWarning("a second ShopManager in '", node().name, "' removes itself");
        world().Destroy(&node());
        return;
    }
    instance = this;
}

void ShopManager::Start() {
    // The order of these calls matters: the price is read before UpdateUI prints it, and the goods
    // are counted before tiles are made, because the counts decide how many tiles there are and
    // how wide the grids become.
    InitUnlockPrice();
    UpdateUI();
    InitSpecialPageCount();
    InitSkinItems();
    SetupPagination(skinContainer.get(), 0, skinPageCount);
    InitShieldItems();
    // The outfit tab is the one in view at first.
    Show(skinBottomUI, true);
    Show(shieldBottomUI, false);
    if (skinTab) skinTab->UpdateUI(true);
    if (shieldTab) shieldTab->UpdateUI(false);
    isShieldRandom = false;
    started_ = true;
}

// Coins may have changed while the shop was away.
void ShopManager::OnEnable() {
    // An enable that comes before Start refreshes nothing, because the price has not been read
    // yet.
    if (started_) UpdateUI();
}

// Hiding the shop ends a draw: its routine ends with the deactivation, its flashes go and the controls come back.
void ShopManager::OnDisable() {
    // Coins are taken in Buy, after the last wait of a draw, so a draw cut short here costs
    // nothing.
    if (!isGambling) return;
    StopAllRoutines();
    for (const auto& t : skinItems)
        if (t && t->itemStatus == ItemStatus::Locked) t->Reset();
    for (const auto& t : shieldItems)
        if (t && t->itemStatus == ItemStatus::Locked) t->Reset();
    HoldControls(false);
}

void ShopManager::OnDestroy() { SDKManager::ClearSuccessCallback(this); }

// [SECTION] set-up

void ShopManager::InitUnlockPrice() {
    // A stored count below 1 (a damaged store) prices as the first draw.
    const int step = std::clamp(Prefs::Get(StoredKeys::ShopTimes), 1, kLastPriceStep);
    // A count of 45 is looked up as step 30 and a count of 0 as step 1. If the table has no record
    // for the step, the previous price stays.
    if (const UnlockPrice* price = G::dc.gd.unlockPriceDict.Get(step)) unlockPrice = price->price;
}

void ShopManager::UpdateUI() {
    SetText(adBtnText, L::_("GAIN COINS"));
    SetText(unlockTipText, L::_("Use coins to unlock"));
    SetText(unlockPriceText, std::to_string(unlockPrice));
    SetText(coinsText, G::FormatNum(G::dc.GetCoins()));
    SetText(titleBgText, L::_("SHIELD"));
    SetText(shieldToggleText, L::_("SHIELD"));
    SetText(skinToggleText, L::_("SKIN"));
}

void ShopManager::InitSpecialPageCount() {
    // Starts from zero so that a repeated call does not add to the old counts.
    skinCount = shieldCount = 0;
    const GameData& gd = G::dc.gd;
    // Groups the ownership writes of the whole loop. Goods already marked as owned are not written
    // again.
    Prefs::Batch together;
    for (const UnlockGoods& goods : gd.unlockGoodDict) {
        // Items outside the unlock sequence are owned from the first shop on.
        if (goods.type == G::UNLOCK_TYPE_SKIN) {
            ++skinCount;
            if (goods.unlockOrder != 0) continue;
            if (const Skins* skin = gd.skinDict.Get(goods.typeId))
                if (Prefs::Get(StoredKeys::OutfitOwned, skin->iconName) != 1)
                    Prefs::Set(StoredKeys::OutfitOwned, skin->iconName, 1);
        } else if (goods.type == G::UNLOCK_TYPE_SHIELD) {
            // Counted before the unlockOrder test, so goods owned from the start get a tile too.
            // Shield tile i shows record i + 1, so the ids must run from 1 without gaps.
            ++shieldCount;
            if (goods.unlockOrder != 0) continue;
            if (const Shields* shield = gd.shieldDict.Get(goods.typeId))
                if (Prefs::Get(StoredKeys::ShieldOwned, shield->iconName) != 1)
                    Prefs::Set(StoredKeys::ShieldOwned, shield->iconName, 1);
        }
    }
    SizeGrid(skinContainer.get(), skinCount, skinPageCount);
    SizeGrid(shieldContainer.get(), shieldCount, shieldPageCount);
}

// Whole pages, so that page p of n lies at the scroll position p / (n - 1).
void ShopManager::SizeGrid(engine::Node* container, int count, int& pageCount) const {
    // A page size below 1 counts as 1, which keeps the division below valid.
    const int size = std::max(1, pageSize);
    // Rounds up: 13 goods at 6 a page give 2 full pages and 1 begun, so 3 pages and a width of 3 x
    // 582 = 1746. No goods give 0 pages, but the grid still keeps the width of one.
    pageCount = count / size + (count % size != 0 ? 1 : 0);
    if (!container) return;
    const float width = pagination ? pagination->pageWidth : 582.f;
    engine::ui::RectOf(*container).SetSize(engine::Vec2(float(std::max(1, pageCount)) * width, kGridHeight));
}

// Fills a page column by column, top to bottom, with each tile centred in its cell. With 9 tiles a
// page a cell is 194 wide and about 235.3 high; tile 10 is local 1 on page 1, so it stands in
// column 0, row 1, its cell starting at x = 582. The page size must be a multiple of kRows: with 8
// there would be two columns, and local tile 6 would land in a third, beyond the page's edge.
engine::Vec2 ShopManager::TilePosition(int i) const {
    const int size = std::max(1, pageSize);
    const int columns = std::max(1, size / kRows);
    const float page = pagination ? pagination->pageWidth : 582.f;
    const float column = page / float(columns), row = kGridHeight / float(kRows);
    const int local = i % size;
    const float x = float(i / size) * page + float(local / kRows) * column + 0.5f * (column - tileSize.x);
    const float y = float(local % kRows) * row + 0.5f * (row - tileSize.y);
    // Negated because positions count from the grid's top edge and y grows upwards.
    return {x, -y};
}

template <class Tile>
void ShopManager::MakeTiles(const std::string& prefab, engine::Node* container, int count,
                            std::vector<engine::Ref<Tile>>& out) {
    out.clear();
    if (!container) return;
    for (int i = 0; i < count; ++i) {
        engine::Node* n = world().Instantiate(prefab, container);
        Tile* tile = n ? n->GetComponent<Tile>() : nullptr;
        // A template that makes no tile ends the loop, so the list may be shorter than `count`.
        if (!tile) {
            engine::LogError("shop: the tile template '", prefab, "' makes no tile");
            return;
        }
        tile->SetIndex(i);
        n->name = std::string(engine::Templates::NameOf(prefab)) + "_" + std::to_string(i);
        engine::ui::RectTransform& rect = engine::ui::RectOf(*n);
        // Anchor and pivot both sit in the top left corner, so anchoredPosition is the tile's own
        // corner as TilePosition computes it. PageOf reads the page back from that x.
        rect.SetAnchor(engine::Vec2(0.f, 1.f));
        rect.pivot = engine::Vec2(0.f, 1.f);
        rect.SetSize(tileSize);
        rect.anchoredPosition = TilePosition(i);
        out.push_back(tile);
    }
}

void ShopManager::InitSkinItems() { MakeTiles(skinItemPrefab, skinContainer.get(), skinCount, skinItems); }

void ShopManager::InitShieldItems() { MakeTiles(shieldItemPrefab, shieldContainer.get(), shieldCount, shieldItems); }

void ShopManager::SetupPagination(engine::Node* container, int /*count*/, int pageCount) {
    if (!pagination) return;
    // The container must be set before SetPageCount, which selects dot 0 and thereby scrolls
    // whatever grid is bound at that moment.
    pagination->container = container ? &engine::ui::RectOf(*container) : nullptr;
    pagination->SetPageCount(pageCount);
}

// [SECTION] tabs

void ShopManager::ShowSkinTabContent() {
    // A tab change during a draw would bind the pagination to the other grid, and Buy would then
    // scroll that grid to the winner's page.
    if (isGambling) return;
    Show(skinBottomUI, true);
    Show(shieldBottomUI, false);
    SetupPagination(skinContainer.get(), 0, skinPageCount);
    isShieldRandom = false;
    if (skinTab) skinTab->UpdateUI(true);
    if (shieldTab) shieldTab->UpdateUI(false);
}

void ShopManager::ShowShieldTabContent() {
    if (isGambling) return;
    Show(shieldBottomUI, true);
    Show(skinBottomUI, false);
    SetupPagination(shieldContainer.get(), 0, shieldPageCount);
    // From here on RandomUnlock draws from the shields.
    isShieldRandom = true;
    if (shieldTab) shieldTab->UpdateUI(true);
    if (skinTab) skinTab->UpdateUI(false);
}

// [SECTION] wearing

void ShopManager::PickThis(SkinItem* item) {
    // Picking the selected tile again must not unpick it, hence the comparison.
    if (selectedSkinItem && selectedSkinItem.get() != item) selectedSkinItem->Unpick();
    selectedSkinItem = item;
}

void ShopManager::PickThis(ShieldItem* item) {
    if (selectedShieldItem && selectedShieldItem.get() != item) selectedShieldItem->Unpick();
    selectedShieldItem = item;
}

// The shop's own warrior comes first, then the game manager's. The result may be null, and callers
// must test it.
Warrilor* ShopManager::Wearer() const {
    if (warrilor) return warrilor.get();
    return GameManager::instance ? GameManager::instance->warrilor.get() : nullptr;
}

// [SECTION] the draw

void ShopManager::RandomUnlock() {
    if (isGambling) return;  // one draw at a time: a second tap would charge twice
    Tap();
    // The balance is tested before the locked list, so a player short of coins gets the money
    // message even when everything is owned.
    if (!G::dc.HasEnoughCoins(unlockPrice)) {
        ToastManager::Show(L::_(Messages::NO_MONEY), 1.f);
    } else if (isShieldRandom) {
        std::vector<engine::Ref<ShieldItem>> locked = GetShieldLockedItems();
        if (locked.empty())
            ToastManager::Show(L::_(Messages::GOT_EVERYTHING), 1.f);
        else
            StartRoutine(Gamble(std::move(locked)));
    } else {
        std::vector<engine::Ref<SkinItem>> locked = GetLockedItems();
        if (locked.empty())
            ToastManager::Show(L::_(Messages::GOT_EVERYTHING), 1.f);
        else
            StartRoutine(Gamble(std::move(locked)));
    }
    // A draw started above has not charged yet, since Buy comes after a wait, so this still tests
    // the balance from before the purchase.
    if (G::dc.HasEnoughCoins(unlockPrice)) Show(handImage, false);
}

std::vector<engine::Ref<SkinItem>> ShopManager::GetLockedItems() const { return Locked(skinItems); }

std::vector<engine::Ref<ShieldItem>> ShopManager::GetShieldLockedItems() const { return Locked(shieldItems); }

int ShopManager::PageOf(const ShopTile& tile) const {
    const float width = pagination && pagination->pageWidth > 0.f ? pagination->pageWidth : 582.f;
    // The inverse of TilePosition: with pages 582 wide, a tile at x = 600 gives 600 / 582 = 1.03,
    // so page 1. It holds as long as a tile is no wider than its column.
    return int(std::floor(engine::ui::RectOf(tile.node()).anchoredPosition.x / width));
}

template <class Tile>
std::vector<engine::Ref<Tile>> ShopManager::OnPage(const std::vector<engine::Ref<Tile>>& list, int pageIdx) const {
    std::vector<engine::Ref<Tile>> out;
    for (const auto& t : list)
        if (t && PageOf(*t) == pageIdx) out.push_back(t);
    return out;
}

std::vector<engine::Ref<SkinItem>> ShopManager::GetPageItems(const std::vector<engine::Ref<SkinItem>>& list,
                                                             int pageIdx) const {
    return OnPage(list, pageIdx);
}

std::vector<engine::Ref<ShieldItem>> ShopManager::GetPageItems(const std::vector<engine::Ref<ShieldItem>>& list,
                                                               int pageIdx) const {
    return OnPage(list, pageIdx);
}

engine::Routine ShopManager::Gamble(std::vector<engine::Ref<SkinItem>> list) { return Draw(AsTiles(list)); }

engine::Routine ShopManager::Gamble(std::vector<engine::Ref<ShieldItem>> list) { return Draw(AsTiles(list)); }

// The list is taken by value so that it lives in the coroutine's frame; a reference would dangle
// once the caller returned during the first wait.
engine::Routine ShopManager::Draw(std::vector<engine::Ref<ShopTile>> locked) {
    HoldControls(true);
    const int current = pagination ? pagination->curPage : 0;
    std::vector<engine::Ref<ShopTile>> page = OnPage(locked, current);
    // GetLockedItems and GetShieldLockedItems leave out null tiles, so the front one can be read
    // without a test.
    if (page.empty() && !locked.empty()) {
        // Nothing locked in view: the lowest page that has something goes into view first.
        int lowest = PageOf(*locked.front());
        for (const auto& t : locked)
            if (t) lowest = std::min(lowest, PageOf(*t));
        if (pagination) pagination->SelectDot(lowest);
        // SelectDot sets curPage at once, though the scroll takes longer, so the new page can be
        // read here. It is read back because SelectDot clamps to the dots there are.
        page = OnPage(locked, pagination ? pagination->curPage : lowest);
    }
    Record(world(), "draw",
           {{"tab", isShieldRandom ? G::UNLOCK_TYPE_SHIELD : G::UNLOCK_TYPE_SKIN},
            {"page", pagination ? pagination->curPage : 0},
            {"locked", page.size()},
            {"price", unlockPrice}});
    engine::Ref<ShopTile> winner;
    // There are as many flashes as locked tiles on the page, each drawn afresh, so a tile may
    // flash twice or not at all; the last one wins. Four tiles flash at 0.15, 0.30, 0.45 and 0.60
    // s, and the purchase follows at about 1.1 s. An empty page leaves the winner null.
    for (size_t count = 0; count < page.size(); ++count) {
        co_await engine::Wait(kFlashEvery);
        winner = page[static_cast<size_t>(world().random().Range(0, static_cast<int>(page.size())))];
        if (winner) winner->Blink();
    }
    co_await engine::Wait(kBuyAfter);
    Buy(winner.get());
    HoldControls(false);
}

// Buys the given tile at once, without flashes or the wait.
void ShopManager::GambleResult(SkinItem* item) { Buy(item); }

void ShopManager::GambleResult(ShieldItem* item) { Buy(item); }

void ShopManager::Buy(ShopTile* tile) {
    if (!tile) return;  // nothing was on the page: nothing is charged
    // Brings the tile's page back into view in case the grid was moved during the waits.
    if (pagination) pagination->SelectDot(PageOf(*tile));
    const int price = unlockPrice;
    {
        // The coins go and the item comes in one write: a kill in between loses neither.
        Prefs::Batch together;
        G::dc.UseCoins(price);
        G::dc.Save();
        tile->Unlock();
        tile->Pick();
        // Counted within the same batch, so the step that sets the next price is stored together
        // with the purchase.
        AddShopTimes();
    }
    Record(world(), "buy", {{"tab", tile->Tab()}, {"index", tile->Index()}, {"price", price}});
    // The count has just gone up, so the next price is read before UpdateUI prints it. The trace
    // above already holds the price paid.
    InitUnlockPrice();
    UpdateUI();
    Celebrate();
}

void ShopManager::AddShopTimes() { Prefs::Add(StoredKeys::ShopTimes, 1); }

void ShopManager::Celebrate() {
    if (!confetti) return;
    confetti->node().SetActive(true);
    confetti->Play();
}

// Sets the flag and the buttons together: RandomUnlock and the tab changes test the flag, so they
// stay barred even when called from a control outside the list.
void ShopManager::HoldControls(bool held) {
    isGambling = held;
    for (const auto& control : heldDuringDraw)
        if (control) control->interactable = !held;
}

// [SECTION] coins

void ShopManager::GrantBonus() {
    G::dc.AddCoins(bonusAmount);
    // Shows the new balance before the message appears.
    UpdateUI();
    std::string text(1, '+');  // built in steps: g++ 12 warns falsely about "+" + a temporary
    text += std::to_string(bonusAmount);
    text += L::_(" 金币");
    ToastManager::Show(text, 1.f);
    G::dc.Save();
    UpdateUI();
}

// Pays the bonus on the tap itself, without waiting for a callback.
void ShopManager::GetMoneyFromAd() {
    Tap();
    GrantBonus();
}

void ShopManager::LoadSceneCallBack() {
    engine::Ref<ShopManager> self = this;
    // Registered under this shop, so OnDestroy can clear it. The reference is tested when the
    // callback runs, so a shop gone by then grants nothing.
    SDKManager::SetSuccessCallback(this, [self] {
        if (self) self->GrantBonus();
    });
}
