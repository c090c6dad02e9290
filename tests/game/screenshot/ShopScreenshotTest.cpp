// The shop drawn for real (SDL's offscreen driver, software OpenGL): the overlay's outfit and shield tabs
// with worn, owned and locked tiles, a draw in the middle of a flash, the confetti after it, the same in
// Chinese, and the shop scene over the warrior's showcase. The pictures are saved next to the test
// (shop_<name>.png) for a look, and checked for what must be in them: icons drawn from the items' models,
// the tiles' looks, the flash, the warrior above the card.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/ItemIcons.h"
#include "game/ui/Confetti.h"
#include "tests/game/economy/ShopTestKit.h"
#include "tests/game/screenshot/DrawnTest.h"

namespace {

using testgl::Rgba;

class ShopPicture : public screenshot::DrawnTest {
protected:
    void Start(const char* language) {
        s.g.prefs().SetString("Language", language);
        s.g.prefs().SetInt("coins", 2600);
        s.g.prefs().SetInt("outfit_index_outfit_3", 1);
        s.g.prefs().SetInt("outfit_index", 2);
        s.g.prefs().SetInt("shield_index_shield_2", 1);
        s.g.prefs().SetInt("shield_index_shield_5", 1);
        s.g.prefs().SetInt("shield_index", 4);
        ASSERT_NO_FATAL_FAILURE(Draw(*s.g.world, *s.ui));
        s.Boot();
        s.g.world->random().Seed(3);
        s.Open();
        s.g.Frames(20);  // the grid's first scroll is over
    }
    void Shoot(const std::string& name, float dt = 0.02f) {
        DrawNext();
        s.g.Frames(1, dt);
        Keep("shop_" + name + ".png");
    }
    // The share of a box's pixels that pass `test`.
    float Share(const engine::ui::UiRect& box, bool (*test)(Rgba)) const {
        int n = 0, all = 0;
        for (int y = int(box.min.y) + 2; y < int(box.max.y) - 2; ++y)
            for (int x = int(box.min.x) + 2; x < int(box.max.x) - 2; ++x, ++all)
                n += test(testgl::At(pixels, kWidth, kHeight, x, y)) ? 1 : 0;
        return all ? float(n) / float(all) : 0.f;
    }
    static bool Green(Rgba p) { return p.g > 180 && p.r < 140 && p.b < 140; }
    static bool LockGrey(Rgba p) { return std::abs(p.r - 0xC3) < 14 && std::abs(p.b - 0xD8) < 14; }
    static bool White(Rgba p) { return p.r > 240 && p.g > 240 && p.b > 240; }
    static bool LockDark(Rgba p) { return std::abs(p.r - 0x6B) < 14 && std::abs(p.b - 0x89) < 14; }
    // The icon's own blue (3FA9F5) greyed by the flash's tint of 176/255.
    static bool FlashBlue(Rgba p) { return std::abs(p.r - 0x2B) < 14 && std::abs(p.g - 0x74) < 14 && p.b > 150; }
    static bool Coloured(Rgba p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 40; }

    // The icon of a tile is a picture drawn from the model, not a badge.
    void ExpectDrawnIcon(ShopTile* tile) {
        engine::ui::Image* icon = tile->Icon();
        EXPECT_NE(icon->picture().texture, 0u) << tile->Tab() << " " << tile->Index();
        EXPECT_EQ(icon->color, engine::Vec4(1.f));
    }
    // Worn, owned and locked tiles of a tab look so on the screen.
    void ExpectTileLooks(ShopTile* worn, ShopTile* owned, ShopTile* locked) {
        EXPECT_GT(Share(Box(worn->node()), Green), 0.3f) << "the worn tile is green";
        EXPECT_GT(Share(Box(owned->node()), White), 0.3f) << "an owned tile is white";
        EXPECT_GT(Share(Box(locked->node()), LockGrey), 0.5f) << "a locked tile is grey";
        EXPECT_GT(Share(Box(owned->Icon()->node()), Coloured), 0.05f) << "with its item's picture";
    }

    shoptest::ShopWorld s;
};

}  // namespace

TEST_F(ShopPicture, TheOverlaysTabsADrawAndTheShopScene) {
    Start("en");
    Shoot("skins");
    ExpectTileLooks(s.skin(2), s.skin(0), s.skin(1));
    ExpectDrawnIcon(s.skin(0));
    EXPECT_EQ(s.shop()->itemIcons->drawnCount(), 2) << "the owned outfits' icons; a locked item's is not drawn";

    s.ShowShields();
    s.g.Frames(20);
    Shoot("shields");
    ExpectTileLooks(s.shield(4), s.shield(1), s.shield(2));
    ExpectDrawnIcon(s.shield(1));

    s.Press("Card/DrawButton");
    s.g.Frames(2, 0.05f);
    Shoot("draw_flash", 0.05f);  // 0.15 s: the first flash
    ASSERT_EQ(s.Events("flash").size(), 1u);
    ShopTile* flashed = s.shield(s.Events("flash")[0].fields["index"].get<int>());
    EXPECT_TRUE(flashed->Icon()->node().activeSelf());
    EXPECT_GT(Share(Box(flashed->Icon()->node()), FlashBlue), 0.3f) << "the flashed tile lights up";
    EXPECT_GT(Share(Box(*flashed->lockMark->Find("Body")), LockDark), 0.3f) << "behind its padlock";
    EXPECT_EQ(flashed->Icon()->picture().texture, 0u) << "the item stays unseen until it is won";
    // A flash every 0.15 s for each locked tile in view, the purchase 0.5 s after the last.
    ASSERT_EQ(s.Events("draw").size(), 1u);
    const int flashes = s.Events("draw")[0].fields["locked"].get<int>();
    s.g.Frames(3 * flashes + 10, 0.05f);
    ASSERT_EQ(s.Events("buy").size(), 1u);
    s.g.Frames(12);
    Shoot("bought");
    EXPECT_TRUE(s.shop()->confetti->isPlaying());

    s.g.gm()->GoToShopScene();
    s.g.Frames(1);
    ASSERT_NE(ShopManager::instance, nullptr);
    s.g.Frames(40);
    Shoot("scene");
    ShopManager* shop = ShopManager::instance.get();
    ASSERT_TRUE(shop->warrilor);
    const engine::ui::UiRect card = Box(*shop->node().Find("Card"));
    EXPECT_GT(Share(card, White), 0.4f) << "the card";
    // The showcase above the card: not only sky.
    const engine::ui::UiRect above{{0.f, card.max.y + 4.f}, {float(kWidth), float(kHeight) - 4.f}};
    EXPECT_GT(Share(above, [](Rgba p) { return p.b < 160; }), 0.01f) << "the warrior and his island";
}

TEST_F(ShopPicture, InChinese) {
    Start("cn");
    EXPECT_EQ(s.shop()->titleBgText->text, "盾牌");
    Shoot("skins_cn");
    ExpectTileLooks(s.skin(2), s.skin(0), s.skin(1));
}
