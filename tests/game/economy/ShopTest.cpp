// The shop's tiles and counters: what is owned and worn when it opens, the price steps, its captions and
// toasts in both languages, wearing an item by a tap (and not by a drag of the grid), and the free coins.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/ShopPageSetting.h"
#include "game/ui/Label.h"
#include "game/ui/PlayUI.h"
#include "tests/game/economy/ShopTestKit.h"

using shoptest::ShopWorld;

// Being owned and worn by default must hold for tile 0 even when no goods key says so. The edit to
// the data takes away the one thing that would write such a key, and the tiles are then checked
// without it.
TEST(Shop, TheFirstTileOfEachTabIsOwnedWhateverItsKeysSay) {
    ShopWorld s;
    // Order 0 is what gets a goods record marked as owned when the shop opens. Adding 40 to the
    // record's id gives the first outfit and the first shield a non-zero order, so neither is
    // marked.
    s.Boot([](nlohmann::json& data) {
        for (auto& goods : data["unlockGoods"])
            if (goods["typeId"] == 1) goods["unlockOrder"] = 40 + goods["id"].get<int>();  // not marked owned
    });
    s.Open();
    s.ShowShields();
    // The default of 0 makes a missing key and a stored 0 read alike; both mean that the goods
    // data did not grant the outfit.
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index_outfit_1", 0), 0) << "nothing stored for it";
    // skin() and shield() return different pointer types, so both are cast to their common base to
    // let one list hold them and one set of checks serve both tabs.
    for (ShopTile* first : {static_cast<ShopTile*>(s.skin(0)), static_cast<ShopTile*>(s.shield(0))}) {
        EXPECT_EQ(first->itemStatus, ItemStatus::Picked) << first->Tab() << ": owned, and worn by default";
        EXPECT_TRUE(first->Icon()->node().activeSelf());
        EXPECT_FALSE(first->lockMark->activeSelf());
    }
    EXPECT_EQ(s.shop()->selectedSkinItem.get(), s.skin(0));
    EXPECT_EQ(s.shop()->selectedShieldItem.get(), s.shield(0));
    EXPECT_EQ(s.skin(1)->itemStatus, ItemStatus::Locked);
    EXPECT_FALSE(s.skin(1)->Icon()->node().activeSelf()) << "a locked item's icon is hidden";
    EXPECT_TRUE(s.skin(1)->lockMark->activeSelf());
}

TEST(Shop, ItemsOutsideTheUnlockSequenceAreOwnedFromTheFirstShop) {
    ShopWorld s;
    // Moves shield 3 out of the unlock sequence. Its key carries the id counted from 1 and its
    // tile the index counted from 0, so "shield_index_shield_3" and s.shield(2) are the same item.
    s.Boot([](nlohmann::json& data) {
        for (auto& goods : data["unlockGoods"])
            if (goods["type"] == "shield" && goods["typeId"] == 3) goods["unlockOrder"] = 0;
    });
    // HasKey is used because GetInt could not tell a missing key from a stored 0. The check has to
    // come before Open, which writes the key.
    EXPECT_FALSE(s.g.prefs().HasKey("shield_index_shield_3")) << "not before the shop is shown";
    s.Open();
    EXPECT_EQ(s.g.prefs().GetInt("shield_index_shield_3"), 1);
    EXPECT_EQ(s.g.prefs().GetInt("shield_index_shield_1"), 1);
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index_outfit_1"), 1);
    s.ShowShields();
    EXPECT_EQ(s.shield(2)->itemStatus, ItemStatus::Got);
    EXPECT_EQ(s.shield(2)->bg->color, s.shield(2)->got.color);
    EXPECT_EQ(s.shield(1)->itemStatus, ItemStatus::Locked);
    int shieldGoods = 0, skinGoods = 0;  // one tile for each goods record of the tab's type
    const nlohmann::json packaged = testkit::PackagedData();  // kept: the loop runs over a part of it
    for (const auto& goods : packaged["unlockGoods"]) {
        // Each comparison adds 1 when it is true and 0 when it is false. The freshly read packaged
        // data can be counted because the edit above changed an unlock order, not the number of
        // records.
        shieldGoods += goods["type"] == "shield";
        skinGoods += goods["type"] == "skin";
    }
    EXPECT_EQ(s.shop()->shieldCount, shieldGoods);
    EXPECT_EQ(s.shop()->skinCount, skinGoods);
}

// The expected price is 500 + 250 * (n - 1), with n held between 1 and 30. For n = 2 that is 750
// and for n = 30 it is 500 + 7250 = 7750; 45 counts as 30, and 0 and -3 count as 1.
TEST(Shop, ThePriceFollowsTheDrawsBoughtAndStaysAtTheThirtiethStep) {
    ShopWorld s;
    s.Boot();
    s.Open();
    struct Case {
        int shopTimes, price;
    };
    // The packaged steps: 500 for the first draw, 250 more for each, 7750 for the 30th and after.
    for (const Case c : {Case{1, 500}, Case{2, 750}, Case{30, 7750}, Case{45, 7750}, Case{0, 500}, Case{-3, 500}}) {
        // All cases run in one open shop, so the price must be worked out anew from the stored
        // count and not built on the last one: going from 45 to 0 has to bring it from 7750 back
        // to 500.
        s.g.prefs().SetInt("shop_times", c.shopTimes);
        s.shop()->InitUnlockPrice();
        s.shop()->UpdateUI();
        EXPECT_EQ(s.shop()->unlockPrice, c.price) << "shop_times " << c.shopTimes;
        EXPECT_EQ(s.shop()->unlockPriceText->text, std::to_string(c.price));
    }
}

TEST(Shop, CaptionsComeFromTheLanguageTable) {
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        ShopWorld s;
        s.g.prefs().SetString("Language", language);
        s.g.prefs().SetInt("coins", 123456);
        s.Boot();
        s.Open();
        const bool cn = std::string(language) == "cn";
        ShopManager* shop = s.shop();
        EXPECT_EQ(shop->adBtnText->text, cn ? "获取金币" : "FREE COINS");
        EXPECT_EQ(shop->unlockTipText->text, cn ? "使用金币解锁" : "Use coins to unlock");
        EXPECT_EQ(shop->titleBgText->text, cn ? "盾牌" : "SHIELD");
        EXPECT_EQ(shop->shieldToggleText->text, cn ? "盾牌" : "SHIELD");
        EXPECT_EQ(shop->skinToggleText->text, cn ? "皮肤" : "SKIN");
        EXPECT_EQ(shop->coinsText->text, "123.5K") << "the balance in its short form";
        EXPECT_EQ(shop->unlockPriceText->text, "500") << "the price in full";
    }
}

// The toasts of the draw button and of a tap on a locked tile, in each language; a language without a table
// still shows the draw button's toasts (their keys) but no locked-tile message.
TEST(Shop, TheDrawsToastsAndTheLockedTilesMessageFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* noMoney;
        const char* gotEverything;
        const char* locked;  // nullptr: nothing shown
    };
    const Case cases[] = {
        {"en", "Not enough coins :(", "You already have everything ;)", "From the lucky box"},
        {"cn", "金币不足 :(", "您已获取所有东西了 ;)", "从幸运宝箱中获取"},
        {"fr", "金币不足 :(", "您已获取所有东西了 ;)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ShopWorld s;
        s.g.prefs().SetString("Language", c.language);
        s.Boot();
        s.Open();
        s.skin(1)->Pick();           // locked
        s.Press("Card/DrawButton");  // no coins
        s.g.prefs().SetInt("coins", 100000);
        const int skins = static_cast<int>(testkit::PackagedData()["skins"].size());
        for (int i = 1; i < skins; ++i) s.skin(i)->Unlock();
        s.Press("Card/DrawButton");  // nothing left to draw
        std::vector<std::string> want;
        if (c.locked) want.push_back(c.locked);
        want.push_back(c.noMoney);
        want.push_back(c.gotEverything);
        EXPECT_EQ(s.Toasts(), want);
        EXPECT_TRUE(s.Events("draw").empty());
    }
}

TEST(Shop, TappingAnOwnedTileWearsItAtOnce) {
    ShopWorld s;
    // The keys count from 1 and the tiles from 0: outfit 3 is SkinItem_2 and shield 4 is
    // ShieldItem_3. The worn item is stored as the tile index, so 2 and 3 are expected further
    // down.
    s.g.prefs().SetInt("outfit_index_outfit_3", 1);
    s.g.prefs().SetInt("shield_index_shield_4", 1);
    s.Boot();
    s.warrior()->ExchangeShield();  // the body that carries the shield mount
    s.g.Frames(2);
    s.Open();
    // Press reports a missing node or button as a failure but returns only from itself, so the
    // checks after it still run and may fail as a result.
    s.Press("Card/SkinBottomUI/SkinGrid/Viewport/Content/SkinItem_2");
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index"), 2);
    EXPECT_EQ(s.skin(2)->itemStatus, ItemStatus::Picked);
    EXPECT_EQ(s.skin(2)->bg->color, s.skin(2)->picked.color);
    EXPECT_EQ(s.skin(0)->itemStatus, ItemStatus::Got) << "the tile worn before";
    EXPECT_EQ(s.skin(0)->bg->color, s.skin(0)->got.color);
    EXPECT_EQ(s.shop()->selectedSkinItem.get(), s.skin(2));
    ASSERT_NE(s.warrior()->GetCharacter(), nullptr);
    EXPECT_EQ(s.warrior()->GetCharacter()->name, "Character3(Clone)") << "the outfit of id 3";
    s.g.Frames(2);  // the new body mounts its shield on its first frame

    s.ShowShields();
    s.Press("Card/ShieldBottomUI/ShieldGrid/Viewport/Content/ShieldItem_3");
    EXPECT_EQ(s.g.prefs().GetInt("shield_index"), 3);
    EXPECT_EQ(s.shield(0)->itemStatus, ItemStatus::Got);
    auto* body = s.warrior()->GetCharacter()->GetComponent<Character>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->shield);
    EXPECT_EQ(body->shield->name, "4(Clone)") << "the shield of id 4 in his hand";
    // One event for the outfit and one for the shield. The size is asserted first because the next
    // lines index the second event.
    ASSERT_EQ(s.Events("wear").size(), 2u);
    EXPECT_EQ(s.Events("wear")[1].fields["tab"], "shield");
    EXPECT_EQ(s.Events("wear")[1].fields["index"], 3);

    s.Press("Card/ShieldBottomUI/ShieldGrid/Viewport/Content/ShieldItem_1");  // locked: only the message
    EXPECT_EQ(s.g.prefs().GetInt("shield_index"), 3);
    EXPECT_EQ(s.shield(1)->itemStatus, ItemStatus::Locked);
    EXPECT_EQ(s.Events("wear").size(), 2u);
}

// A finger on the grid: a tap wears the tile, a drag scrolls the grid and wears nothing, even where it is let go
// over a tile.
TEST(Shop, ATapOnATileWearsItAndADragOfTheGridScrollsItAndWearsNothing) {
    ShopWorld s;
    for (int i = 2; i <= 12; ++i) s.g.prefs().SetInt("outfit_index_outfit_" + std::to_string(i), 1);
    s.Boot([](nlohmann::json& data) { shoptest::MoreItems(data, 12, 3); });
    s.Open();
    s.g.Frames(20);  // the grid's scroll to its first page is over
    auto centre = [&](int tile) {
        engine::Node& n = s.skin(tile)->node();
        return s.ui->CanvasToScreen(engine::ui::RectOf(n).worldRect().center());
    };
    engine::ui::ScrollRect* grid = s.shop()->pagination->Scroll();
    ASSERT_NE(grid, nullptr);
    engine::Input& in = s.g.world->input();
    const engine::Vec2 from = centre(4), to = centre(4) - engine::Vec2(300.f, 0.f);
    in.FingerDown(0, from);
    s.g.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        in.FingerMove(0, from + (to - from) * (float(i) / 10.f));
        s.g.Frames(1);
    }
    const float scrolled = grid->horizontalNormalizedPosition();
    engine::Node* under = s.ui->Raycast(to);
    in.FingerUp(0, to);
    s.g.Frames(1);
    EXPECT_GT(scrolled, 0.2f) << "the grid followed the finger";
    ASSERT_NE(under, nullptr);
    EXPECT_NE(under->GetComponent<SkinItem>(), nullptr) << "let go over a tile, " << under->name;
    EXPECT_TRUE(s.Events("wear").empty());
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index"), 0);

    s.g.Frames(40);  // the grid rests on a page
    const engine::Vec2 at = centre(4);
    in.FingerDown(0, at);
    s.g.Frames(1);
    in.FingerUp(0, at);
    s.g.Frames(1);
    ASSERT_EQ(s.Events("wear").size(), 1u);
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index"), 4);
}

TEST(Shop, TheTabsShowTheirOwnGridAndLook) {
    ShopWorld s;
    s.Boot();
    s.Open();
    ShopManager* shop = s.shop();
    EXPECT_TRUE(shop->skinBottomUI->activeSelf());
    EXPECT_FALSE(shop->shieldBottomUI->activeSelf());
    EXPECT_EQ(shop->skinTab->shopPageImg->color, shop->skinTab->choosen.color);
    EXPECT_EQ(shop->shieldTab->shopPageImg->color, shop->shieldTab->unChoosen.color);
    // Goes through the tab's own button, where ShowShields would call the shop directly, so the
    // link from button to tab is tested too.
    s.Press("Card/Tabs/ShieldTab");
    EXPECT_TRUE(shop->isShieldRandom);
    EXPECT_TRUE(shop->shieldBottomUI->activeSelf());
    EXPECT_FALSE(shop->skinBottomUI->activeSelf());
    EXPECT_EQ(shop->shieldTab->shopPageImg->color, shop->shieldTab->choosen.color);
    EXPECT_EQ(shop->skinTab->shopPageImg->color, shop->skinTab->unChoosen.color);
    // Compares addresses: the pagination must work on the very node that holds the visible grid's
    // tiles, and must switch along with the tab.
    EXPECT_EQ(&shop->pagination->container->node(), shop->shieldContainer.get());
    s.Press("Card/Tabs/SkinTab");
    EXPECT_FALSE(shop->isShieldRandom);
    EXPECT_EQ(&shop->pagination->container->node(), shop->skinContainer.get());
}

TEST(Shop, FreeCoinsAreCreditedSavedAndToasted) {
    ShopWorld s;
    s.Boot();
    s.Open();
    s.Press("Card/AdButton");
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 1300);
    EXPECT_EQ(s.shop()->coinsText->text, "1.3K");
    // Comparing the whole list also proves that the press showed no second toast.
    EXPECT_EQ(s.Toasts(), std::vector<std::string>{"+1300 coins"});
    // Back in the play scene's HUD the balance is the new one.
    s.g.gm()->EnterShop(false);
    s.g.Frames(1);
    EXPECT_EQ(s.g.gm()->playUI->coinText->text, "1.3K");
}

TEST(Shop, IconsStandForTheItemsNumberedFromOne) {
    ShopWorld s;
    s.g.prefs().SetInt("shield_index_shield_2", 1);
    s.Boot();
    s.Open();
    s.ShowShields();
    EXPECT_EQ(s.skin(2)->IconPath(), "Characters/Icons/3");
    EXPECT_EQ(s.shield(4)->IconPath(), "Shields/Icons/5");
    EXPECT_EQ(ItemIcons::ModelPath("Shields/Icons/5"), "Shields/Models/5");
    EXPECT_EQ(ItemIcons::ModelPath("Characters/Icons/2"), "Characters/Models/Character2");
    const std::string pastTheLast = std::to_string(testkit::PackagedData()["shields"].size() + 1);
    EXPECT_EQ(ItemIcons::ModelPath("Shields/Icons/" + pastTheLast), "")
        << "no shield " << pastTheLast << " in the data";
    EXPECT_EQ(ItemIcons::ModelPath("Shields/Icons/x"), "");
    // Headless there is nothing to draw with: each owned item's icon is a badge of its own colour, shields round.
    const engine::ui::Image* a = s.shield(0)->Icon();
    const engine::ui::Image* b = s.shield(1)->Icon();
    EXPECT_NE(a->color, b->color);
    EXPECT_FLOAT_EQ(a->cornerRadius, 0.5f * a->rectTransform().size().x);
    EXPECT_LT(s.skin(0)->Icon()->cornerRadius, 0.5f * s.skin(0)->Icon()->rectTransform().size().x);
}

TEST(Shop, ASecondShopRemovesItself) {
    ShopWorld s;
    s.Boot();
    s.Open();
    ShopManager* first = s.shop();
    engine::Node* other = s.g.world->CreateNode("OtherShop");
    other->AddComponent<ShopManager>();
    // The second shop needs a frame to go. Its whole node must disappear, not just the component,
    // and the shared instance must still point to the first shop.
    s.g.Frames(1);
    EXPECT_EQ(s.shop(), first);
    EXPECT_EQ(s.g.world->Find("OtherShop"), nullptr);
}

// The shop scene: the shop on its own over the warrior's showcase, which its tiles dress; no play-scene
// controller is there, and its close control leads back to the play scene.
TEST(Shop, TheShopSceneDressesItsShowcaseAndLeadsBackToPlay) {
    ShopWorld s;
    s.g.prefs().SetInt("outfit_index_outfit_2", 1);
    s.g.prefs().SetInt("shield_index_shield_3", 1);
    s.Boot();
    s.g.gm()->GoToShopScene();
    s.g.Frames(4);
    EXPECT_EQ(s.g.world->activeScene(), "ShopScene");
    // Without a game manager s.warrior() cannot be used here, since it goes through it; the
    // dressed figure is reached through the shop's own warrilor.
    EXPECT_EQ(GameManager::instance, nullptr);
    ShopManager* shop = s.shop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->node().activeInHierarchy()) << "shown at once";
    ASSERT_TRUE(shop->warrilor);
    EXPECT_EQ(shop->Wearer(), shop->warrilor.get());
    EXPECT_EQ(s.g.world->Find("Canvas/ShopUI/Card/ShowcaseButton"), nullptr) << "already the showcase";

    s.Press("Card/SkinBottomUI/SkinGrid/Viewport/Content/SkinItem_1");
    ASSERT_NE(shop->warrilor->GetCharacter(), nullptr);
    EXPECT_EQ(shop->warrilor->GetCharacter()->name, "Character2(Clone)");
    // The outfit change replaces the body, and the new one needs frames to mount its shield before
    // another can be put in its hand.
    s.g.Frames(2);
    s.ShowShields();
    s.Press("Card/ShieldBottomUI/ShieldGrid/Viewport/Content/ShieldItem_2");
    auto* body = shop->warrilor->GetCharacter()->GetComponent<Character>();
    ASSERT_TRUE(body && body->shield);
    EXPECT_EQ(body->shield->name, "3(Clone)");

    // From here on only the world and the stored values are read, because shop and body belong to
    // the scene being left.
    s.Press("Card/CloseButton");
    s.g.Frames(2);
    EXPECT_EQ(s.g.world->activeScene(), "PlayScene");
    ASSERT_NE(GameManager::instance, nullptr);
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index"), 1) << "what was worn there is worn here";
    EXPECT_EQ(s.g.prefs().GetInt("shield_index"), 2);
}
