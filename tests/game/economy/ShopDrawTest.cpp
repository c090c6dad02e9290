// The shop's draw: its flashes and purchase on game time, the page it draws on, what the purchase changes at
// once, one draw at a time, hiding the shop in the middle of one, and the purchase as one store write.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/Confetti.h"
#include "tests/game/economy/ShopTestKit.h"

using shoptest::ShopWorld;

namespace {

// Runs the shop's draw step by step and checks it through the "shop" trace, the stored prefs and
// the tiles. Each test stores what is owned and the coins, boots, opens the shop, then in nearly
// every case presses the draw button and advances game time in 0.05 s frames. The stored state has
// to come before the boot. A flash comes every 0.15 s and the purchase 0.5 s after the last one,
// so one locked tile is bought on frame 13 (3 + 10) and four on frame 22 (12 + 10). The frame
// counts in the tests follow from this.
constexpr float kDt = 0.05f;  // the draw's steps (0.15 s, 0.5 s) fall on frame ends

// A shop with `coins` on the shield tab, where every shield but those of `locked` (tile indices) is owned.
void OpenShields(ShopWorld& s, std::vector<int> locked, int coins) {
    // The count comes from the packaged data, so every shield outside `locked` is owned however
    // many the game ships.
    const int shields = static_cast<int>(testkit::PackagedData()["shields"].size());
    // Stored keys count from 1 and tiles from 0: key shield_6 belongs to tile 5, hence the i - 1
    // in the search. The loop starts at 2 because the first tile is owned without a key.
    for (int i = 2; i <= shields; ++i)
        if (std::find(locked.begin(), locked.end(), i - 1) == locked.end())
            s.g.prefs().SetInt("shield_index_shield_" + std::to_string(i), 1);
    s.g.prefs().SetInt("coins", coins);
    s.Boot();
    // Seeded after the boot, so the world's random sequence starts from the same point whatever
    // the boot drew from it.
    s.g.world->random().Seed(7);
    s.Open();
    s.ShowShields();
}

// Game seconds from `start` of each event.
std::vector<double> Times(const std::vector<engine::TraceEvent>& events, double start) {
    std::vector<double> out;
    for (const auto& e : events) out.push_back(e.gameTime - start);
    return out;
}

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // The sizes are asserted first so that the loop cannot read past the shorter list. ASSERT
    // needs a function returning void, which is why this helper gives nothing back.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
}

}  // namespace

TEST(ShopDraw, OneLockedTileFlashesOnceAndIsBoughtSoonAfter) {
    ShopWorld s;
    OpenShields(s, {5}, 1000);
    // Booting and opening the shop have already used game time, so event times are measured from
    // the tap.
    const double tap = s.Now();
    s.Press("Card/DrawButton");
    EXPECT_TRUE(s.shop()->isGambling);
    s.g.Frames(20, kDt);
    ExpectTimes(Times(s.Events("flash"), tap), {0.15});
    ExpectTimes(Times(s.Events("buy"), tap), {0.65});
    // The trace gives the tile index counted from 0, the same number that was passed as locked.
    EXPECT_EQ(s.Events("buy")[0].fields["index"], 5);
    EXPECT_EQ(s.Events("buy")[0].fields["price"], 500);
    EXPECT_EQ(s.Events("draw")[0].fields["locked"], 1);
    EXPECT_FALSE(s.shop()->isGambling);
}

TEST(ShopDraw, FourLockedTilesFlashFourTimesAndTheLastFlashedIsBought) {
    ShopWorld s;
    OpenShields(s, {2, 3, 4, 5}, 1000);
    const double tap = s.Now();
    s.Press("Card/DrawButton");
    s.g.Frames(30, kDt);
    const auto flashes = s.Events("flash");
    // Four locked tiles give four flashes 0.15 s apart; the purchase follows at 0.60 + 0.50 = 1.10
    // s, well inside the 30 frames (1.5 s) run here.
    ExpectTimes(Times(flashes, tap), {0.15, 0.30, 0.45, 0.60});
    ExpectTimes(Times(s.Events("buy"), tap), {1.10});
    EXPECT_EQ(s.Events("buy")[0].fields["index"], flashes.back().fields["index"]);
    // The winner depends on the random sequence, so the test pins no tile: it asks that each flash
    // falls on a locked one and that the last flashed is the one bought.
    for (const auto& f : flashes) {
        const int i = f.fields["index"];
        EXPECT_TRUE(i >= 2 && i <= 5) << "only locked tiles flash: " << i;
    }
    const int won = flashes.back().fields["index"];
    EXPECT_EQ(s.shield(won)->itemStatus, ItemStatus::Picked);
}

// The flash shows a locked tile's icon in its template's look, its padlock kept: the item is seen only once won.
TEST(ShopDraw, AFlashShowsTheLockedIconGreyForATenthOfASecondAndTheItemOnlyOnceWon) {
    ShopWorld s;
    OpenShields(s, {5}, 1000);
    ShopTile* tile = s.shield(5);
    engine::ui::Image* icon = tile->Icon();
    // A copy taken before the draw: the flash may change the icon's tint but has to leave its
    // colour as it was.
    const engine::Vec4 look = icon->color;
    s.Press("Card/DrawButton");
    s.g.Frames(3, kDt);  // 0.15 s: the flash
    EXPECT_TRUE(icon->node().activeSelf());
    EXPECT_NEAR(icon->tint.x, 176.f / 255.f, 1e-5);
    EXPECT_TRUE(icon->picturePath().empty()) << "no item's picture";
    EXPECT_EQ(icon->color, look);
    EXPECT_TRUE(tile->lockMark->activeSelf());
    s.g.Frames(2, kDt);
    EXPECT_FALSE(icon->node().activeSelf()) << "hidden again after 0.1 s";
    EXPECT_EQ(icon->tint, engine::Vec4(1.f));
    EXPECT_TRUE(tile->lockMark->activeSelf());
    // With the 3 + 2 frames before, this reaches 0.75 s, two frames past the purchase at 0.65 s.
    s.g.Frames(10, kDt);  // the purchase, 0.5 s after the flash
    ASSERT_EQ(s.Events("buy").size(), 1u);
    EXPECT_EQ(icon->picturePath(), tile->IconPath()) << "won: the item shows";
    EXPECT_TRUE(icon->node().activeSelf());
    EXPECT_FALSE(tile->lockMark->activeSelf());
}

TEST(ShopDraw, APurchaseChangesThePriceTheBalanceAndTheWornTileAtOnce) {
    ShopWorld s;
    // 1200 coins less the first price of 500 leaves 700, while the next price step is 750, so
    // balance and price have different expected texts.
    OpenShields(s, {5}, 1200);
    s.warrior()->ExchangeShield();  // the body that carries the shield mount
    s.g.Frames(2);
    s.Press("Card/DrawButton");
    // Exactly 0.65 s, the frame of the purchase itself: what is checked below has no later frame
    // in which to catch up.
    s.g.Frames(13, kDt);
    ASSERT_EQ(s.Events("buy").size(), 1u);
    ShopManager* shop = s.shop();
    EXPECT_EQ(shop->unlockPrice, 750);
    EXPECT_EQ(shop->unlockPriceText->text, "750");
    EXPECT_EQ(shop->coinsText->text, "700");
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 700);
    EXPECT_EQ(s.g.prefs().GetInt("shop_times"), 2);
    // Tile 5 is stored in two ways: owned under the key numbered 6, worn as the index 5. The model
    // mounted on the body is named by the item, so it is 6 again.
    EXPECT_EQ(s.g.prefs().GetInt("shield_index_shield_6"), 1);
    EXPECT_EQ(s.g.prefs().GetInt("shield_index"), 5);
    EXPECT_EQ(shop->selectedShieldItem.get(), s.shield(5));
    EXPECT_EQ(s.shield(5)->bg->color, s.shield(5)->picked.color);
    EXPECT_EQ(s.shield(0)->itemStatus, ItemStatus::Got) << "the tile worn before";
    EXPECT_EQ(s.shield(0)->bg->color, s.shield(0)->got.color);
    EXPECT_TRUE(shop->confetti->node().activeSelf());
    EXPECT_TRUE(shop->confetti->isPlaying());
    auto* body = s.warrior()->GetCharacter()->GetComponent<Character>();
    ASSERT_TRUE(body && body->shield);
    EXPECT_EQ(body->shield->name, "6(Clone)") << "the warrior wears the shield bought";
}

TEST(ShopDraw, AnOutfitBoughtIsWornByTheWarrior) {
    ShopWorld s;
    const int skins = static_cast<int>(testkit::PackagedData()["skins"].size());
    for (int i = 2; i <= skins; ++i)  // every outfit owned but the fifth: the draw can only win that one
        if (i != 5) s.g.prefs().SetInt("outfit_index_outfit_" + std::to_string(i), 1);
    // Exactly the first price: a balance equal to the price is enough, and 0 is left.
    s.g.prefs().SetInt("coins", 500);
    s.Boot();
    s.Open();
    s.Press("Card/DrawButton");
    s.g.Frames(13, kDt);
    EXPECT_EQ(s.g.prefs().GetInt("outfit_index"), 4);
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 0);
    ASSERT_NE(s.warrior()->GetCharacter(), nullptr);
    EXPECT_EQ(s.warrior()->GetCharacter()->name, "Character5(Clone)");
    EXPECT_FALSE(s.shop()->handImage->activeSelf()) << "the hand goes once a draw was afforded";
}

TEST(ShopDraw, ADrawOnAPageWithoutLockedTilesGoesToThePageThatHasThem) {
    ShopWorld s;
    // Outfit 1 is owned without a key, so with these eight all nine tiles of page 0 are owned. Of
    // the 12 outfits, tiles 9, 10 and 11 on page 1 stay locked.
    for (int i = 2; i <= 9; ++i) s.g.prefs().SetInt("outfit_index_outfit_" + std::to_string(i), 1);  // page 0
    s.g.prefs().SetInt("coins", 1000);
    s.Boot([](nlohmann::json& data) { shoptest::MoreItems(data, 12, 6); });
    s.Open();
    EXPECT_EQ(s.shop()->skinPageCount, 2);
    EXPECT_EQ(s.shop()->pagination->curPage, 0);
    s.Press("Card/DrawButton");
    // Checked before any frame runs: the press itself changes the page, and the traced draw
    // already carries the new one.
    EXPECT_EQ(s.shop()->pagination->curPage, 1);
    EXPECT_EQ(s.Events("draw")[0].fields["page"], 1);
    EXPECT_EQ(s.Events("draw")[0].fields["locked"], 3);
    s.g.Frames(20, kDt);
    EXPECT_EQ(s.Events("flash").size(), 3u);
    for (const auto& f : s.Events("flash")) EXPECT_GE(f.fields["index"].get<int>(), 9);
    EXPECT_GE(s.Events("buy")[0].fields["index"].get<int>(), 9);
}

TEST(ShopDraw, WithManyPagesTheDrawFallsBackToTheLowestPageThatHasALockedTile) {
    ShopWorld s;
    // Outfits 10 to 18 are tiles 9 to 17, the whole of page 1. Page 0 keeps 8 locked tiles, its
    // first being owned, and page 2 has locked ones too, so the draw has two pages to choose from.
    for (int i = 10; i <= 18; ++i) s.g.prefs().SetInt("outfit_index_outfit_" + std::to_string(i), 1);  // page 1
    s.g.prefs().SetInt("coins", 1000);
    s.Boot([](nlohmann::json& data) { shoptest::MoreItems(data, 27, 6); });
    s.Open();
    EXPECT_EQ(s.shop()->skinPageCount, 3);
    s.shop()->pagination->SelectDot(1);
    s.Press("Card/DrawButton");
    EXPECT_EQ(s.shop()->pagination->curPage, 0) << "page 0, not only 'the other of two'";
    EXPECT_EQ(s.Events("draw")[0].fields["locked"], 8);
    // Looks at the flashes of the first 1.5 s; the purchase is not part of this test.
    s.g.Frames(30, kDt);
    for (const auto& f : s.Events("flash")) EXPECT_LT(f.fields["index"].get<int>(), 9);
}

TEST(ShopDraw, ADrawTakesNoSecondDrawAndHoldsTheTabsAndTheCloseControl) {
    ShopWorld s;
    // Two locked tiles and 5000 coins would allow a second draw (500 + 750), so neither lack of
    // money nor lack of tiles can be what stops it.
    OpenShields(s, {4, 5}, 5000);
    s.Press("Card/DrawButton");
    s.Press("Card/DrawButton");  // while it runs: nothing
    s.Press("Card/Tabs/SkinTab");
    s.Press("Card/CloseButton");
    // Called directly as well, to check that the method holds the tab during a draw and not just
    // the tab's button.
    s.shop()->ShowSkinTabContent();
    EXPECT_TRUE(s.shop()->isShieldRandom) << "the tab stays";
    EXPECT_TRUE(s.shop()->node().activeSelf()) << "the shop stays open";
    s.g.Frames(30, kDt);
    EXPECT_EQ(s.Events("draw").size(), 1u);
    EXPECT_EQ(s.Events("buy").size(), 1u);
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 4500) << "charged once";
    s.Press("Card/Tabs/SkinTab");  // the draw is over: the controls answer again
    EXPECT_FALSE(s.shop()->isShieldRandom);
    s.Press("Card/CloseButton");
    s.g.Frames(1);
    EXPECT_FALSE(s.shop()->node().activeSelf());
}

TEST(ShopDraw, HidingTheShopEndsTheDrawWithoutCharging) {
    ShopWorld s;
    OpenShields(s, {5}, 1000);
    s.Press("Card/DrawButton");
    s.g.Frames(3, kDt);  // the flash is showing
    s.g.gm()->EnterShop(false);
    // One more second of game time, past the 0.65 s at which the purchase would have come.
    s.g.Frames(20, kDt);
    EXPECT_TRUE(s.Events("buy").empty());
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 1000);
    EXPECT_FALSE(s.shop()->isGambling);
    EXPECT_FALSE(s.shield(5)->Icon()->node().activeSelf()) << "no flash left behind";
    s.g.gm()->EnterShop(true);
    s.g.Frames(1);
    s.Press("Card/DrawButton");
    s.g.Frames(20, kDt);
    // One purchase in the whole trace: the new draw's, with nothing resumed from the draw that was
    // hidden.
    EXPECT_EQ(s.Events("buy").size(), 1u) << "a new draw runs";
}

// Whenever any write of the purchase reaches the file, the file already holds all of it: the coins taken,
// the item owned and worn and the next price step.
TEST(ShopDraw, APurchaseReachesTheFileAsOneWrite) {
    ShopWorld s;
    OpenShields(s, {5}, 1000);
    s.Press("Card/DrawButton");
    // Stops at 0.60 s, one frame before the purchase, so that the callback set below sees no write
    // from before it.
    s.g.Frames(12, kDt);
    struct OnFile {
        int coins, owned, worn, times;
        bool operator==(const OnFile&) const = default;
    };
    std::vector<OnFile> seen;
    s.g.prefs().onWrite = [&](std::string_view, const nlohmann::json&) {
        // A second store opened from the same folder reads what is on disk, not the values the
        // running game holds in memory.
        auto file = engine::Store::Open(s.g.prefs().file().parent_path());
        // Each default differs from the value expected below (-1, 0, 0, 1 against 500, 1, 5, 2),
        // so a key missing from the file cannot pass for a written one.
        seen.push_back({file->GetInt("coins", -1), file->GetInt("shield_index_shield_6", 0),
                        file->GetInt("shield_index", 0), file->GetInt("shop_times", 1)});
    };
    s.g.Frames(1, kDt);  // 0.65 s: the purchase
    // The callback refers to `seen`, which is destroyed before `s`; removing it keeps later writes
    // from reaching a dead vector.
    s.g.prefs().onWrite = nullptr;
    ASSERT_EQ(s.Events("buy").size(), 1u);
    // Without a recorded write the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (const OnFile& f : seen) EXPECT_EQ(f, (OnFile{500, 1, 5, 2}));
}

TEST(ShopDraw, NoTileOnThePageChargesNothing) {
    ShopWorld s;
    OpenShields(s, {5}, 1000);
    // The result step is given a null tile directly, with no draw before it. The 1000 coins would
    // cover the price, so an unchanged balance shows that no charge was made.
    s.shop()->GambleResult(static_cast<ShieldItem*>(nullptr));
    EXPECT_EQ(s.g.prefs().GetInt("coins"), 1000);
    EXPECT_TRUE(s.Events("buy").empty());
}
