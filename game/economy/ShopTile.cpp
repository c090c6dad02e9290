/*
 * Keeps one shop tile in step with the stored keys. Start opens the tile if its item is owned, and
 * from then on itemStatus decides what a tap or a draw's unlock does. Open is the shared path to
 * the owned look, reached from InitItem, Unlock and PlayAdGot; it reads the worn key but writes
 * none, so storing is left to its callers. The keys, icon and shop calls come from the virtual
 * parts of the concrete tile.
 */
#include "game/economy/ShopTile.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/core/Messages.h"
#include "game/core/SDKManager.h"
#include "game/data/Prefs.h"
#include "game/data/StoredKeys.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/ShopManager.h"
#include "game/ui/L.h"
#include "game/ui/ToastManager.h"

namespace {

// The icon's tint while a draw flashes it: (176, 176, 176) of 255.
constexpr float kBlinkGrey = 176.f / 255.f;

void Show(engine::ui::Image* image, bool shown) {
    if (image) image->node().SetActive(shown);
}

}  // namespace

void ShopTile::Awake() {
    // Blink asks for this operation by name through Invoke, so the two strings must stay equal.
    DefineOperation("Reset", [this] { Reset(); });
}

void ShopTile::Start() {
    itemStatus = ItemStatus::Locked;
    InitItem();
}

// Withdraws the callback that LoadSceneCallBack registered with this tile as its owner.
void ShopTile::OnDestroy() { SDKManager::ClearSuccessCallback(this); }

// Icon files count from 1, tiles from 0: index 4 gives iconRoot followed by "5".
std::string ShopTile::IconPath() const { return Kind().iconRoot + std::to_string(Index() + 1); }

void ShopTile::InitItem() {
    const std::string iconName = Index() == 0 ? std::string() : IconName();
    // Tile 0 opens without an owned key, so its record name is not even asked for. For the others
    // an empty name means no record, and the tile stays locked.
    if (Index() == 0 || (!iconName.empty() && Prefs::Get(Kind().owned, iconName) == 1)) Open();
    Show(adIcon.get(), Prefs::Get(Kind().adMark, std::to_string(Index())) == 1);
}

void ShopTile::Open() {
    if (Prefs::Get(Kind().worn) == Index()) {
        itemStatus = ItemStatus::Picked;
        if (bg) picked.ApplyTo(*bg);
        if (ShopManager* shop = ShopManager::instance.get()) BecomeWorn(*shop);
    } else {
        itemStatus = ItemStatus::Got;
        if (bg) got.ApplyTo(*bg);
    }
    if (lockMark) lockMark->SetActive(false);
    if (engine::ui::Image* icon = Icon()) {
        LoadIcon(*icon);
        icon->tint = engine::Vec4(1.f);
        icon->node().SetActive(true);
    }
}

void ShopTile::Pick() {
    if (AudioManager::instance) AudioManager::instance->Pick();
    if (itemStatus != ItemStatus::Locked) {
        if (ShopManager* shop = ShopManager::instance.get()) PickInShop(*shop);
        itemStatus = ItemStatus::Picked;
        if (bg) picked.ApplyTo(*bg);
        Prefs::Set(Kind().worn, Index());
        Redress();
        Trace("wear");
        return;
    }
    // The message follows the stored language; a code without a table shows nothing.
    const std::string language = Prefs::Get(StoredKeys::Language);
    if (language == "cn" || language == "en") ToastManager::Show(L::_(Messages::LUCKY_DRAW_FIRST_EN), 1.f);
}

void ShopTile::Unpick() {
    // Only a worn tile steps back; without this test a locked tile would turn into an owned one.
    if (itemStatus != ItemStatus::Picked) return;
    itemStatus = ItemStatus::Got;
    if (bg) got.ApplyTo(*bg);
}

// A locked tile's icon keeps its template's look until Open gives it the item's picture: a draw's flash lights
// the tile up without telling which item it holds.
void ShopTile::Blink() {
    if (engine::ui::Image* icon = Icon()) {
        icon->tint = engine::Vec4(kBlinkGrey, kBlinkGrey, kBlinkGrey, 1.f);
        icon->node().SetActive(true);
    }
    Trace("flash");
    Invoke("Reset", 0.1f);
}

void ShopTile::Reset() {
    if (engine::ui::Image* icon = Icon()) {
        icon->tint = engine::Vec4(1.f);
        icon->node().SetActive(false);
    }
}

void ShopTile::Unlock() {
    // A tile already owned keeps its state, so a repeated unlock neither reopens it nor stores
    // again.
    if (itemStatus != ItemStatus::Locked) return;
    Open();
    StoreOwned();
}

void ShopTile::PlayAdGot() {
    Show(adIcon.get(), false);
    Prefs::Batch together;  // the claim is whole or not at all
    StoreOwned();
    Prefs::Set(Kind().worn, Index());
    Prefs::Set(Kind().adMark, std::to_string(Index()), 0);
    // Open comes after the worn key is stored because it compares that key with Index(). For tile
    // 3 it now reads 3 and takes the picked branch; before the store it would find the former
    // tile's index and show the tile as merely owned.
    Open();
}

void ShopTile::LoadSceneCallBack() {
    engine::Ref<ShopTile> self = this;
    SDKManager::SetSuccessCallback(this, [self] {
        if (self) self->PlayAdGot();
    });
}

void ShopTile::LoadIcon(engine::ui::Image& icon) const {
    ShopManager* shop = ShopManager::instance.get();
    // With no shop, or a shop without itemIcons, the icon is drawn by the static ShowBadge
    // instead.
    if (ItemIcons* icons = shop ? shop->itemIcons.get() : nullptr)
        icons->Show(icon, IconPath());
    else
        ItemIcons::ShowBadge(icon, IconPath());
}

void ShopTile::StoreOwned() const {
    const std::string iconName = IconName();
    if (!iconName.empty()) Prefs::Set(Kind().owned, iconName, 1);
}

void ShopTile::Trace(const char* action) const {
    engine::Trace& trace = world().trace();
    if (trace.on()) trace.Record("shop", {{"action", action}, {"tab", Tab()}, {"index", Index()}});
}
