/*
 * Assembles the shop's interface in code: a card with corner buttons, tabs, a coin counter, two
 * scrolling grids, page dots and the draw controls, under one ShopManager. Rows turns the offsets
 * of the shop look into heights for one grid scale, and the part builders place their elements by
 * those heights. The builders store what the manager needs in its fields, and the tab and draw
 * buttons call back into it. Tiles and dots are registered as templates here, and the manager and
 * the pagination receive only their names.
 */
#include "game/content/ShopBuilder.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/HudPictures.h"
#include "game/content/SwipeHint.h"
#include "game/content/UiKit.h"
#include "game/economy/Dot.h"
#include "game/economy/ItemIcons.h"
#include "game/economy/Pagination.h"
#include "game/economy/ShieldItem.h"
#include "game/economy/ShopManager.h"
#include "game/economy/ShopPageSetting.h"
#include "game/economy/SkinItem.h"
#include "game/looks/Looks.h"
#include "game/ui/Confetti.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/UiPalette.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using engine::ui::ButtonStyle;
using engine::ui::Rgb;
using uikit::LabelStyle;
using uikit::Placement;
namespace pal = palette;

// The look: assets/looks/shop.json (game/looks/ShopLook.h).
const ShopLook& Look() { return Looks::Get().shop; }

Sprite Plain(Vec4 color, float radius) { return {"", color, radius}; }

// Rows of the card from its top edge, for a grid of `scale`.
struct Rows {
    // Offsets from the card's top edge, more negative further down. gridTop is the grid's upper
    // edge, hand is the anchored position of the pointing hand, and the rest are centres, as
    // FromTop expects.
    float title, tabs, gridTop, dots, tip, buttons, hand;
    explicit Rows(float scale) {
        const ShopLook& look = Look();
        // From the tabs down, each row is derived from the one above, so a change to the tabs or
        // the scale moves everything below. For example, tabs 100 high at -300 with a gap of 20
        // give gridTop -370; a grid 1000 high at scale 0.8 then ends at -1170, and the dots follow
        // dotsBelowGrid under that.
        const float grid = look.gridHeight * scale;
        title = look.rows.title;
        tabs = look.rows.tabs;
        gridTop = tabs - 0.5f * look.tab.y - look.rows.gridBelowTabs;
        dots = gridTop - grid - look.rows.dotsBelowGrid;
        tip = dots - look.rows.tipBelowDots;
        // buttonsBelowTip reaches to the buttons' top edge, so half their height comes off as well
        // to arrive at the centre.
        buttons = tip - look.rows.buttonsBelowTip - 0.5f * look.bigButton.y;
        hand = buttons - 0.2f * look.bigButton.y;  // the fingertip on the button: the hand stays on the card
    }
};

// Anchored at the card's top edge, `y` (negative) down to the element's centre.
Placement FromTop(float x, float y, Vec2 size) { return {Vec2(0.5f, 1.f), Vec2(0.5f, 1.f), Vec2(0.5f), {x, y}, size}; }

// [SECTION] templates

// The padlock of a locked tile: a shackle (a ring drawn as a dark pill with a light hole) over a body.
engine::Node* LockMark(engine::Node* tile) {
    engine::Node* lock = uikit::Group(tile, "LockMark", Placement::Center({0.f, 4.f}, {90.f, 110.f}));
    // A radius of half the width rounds the ends fully: 31 for 62 here, 17 for 34 in the hole. The
    // hole leaves 14 units of shackle at each side.
    uikit::Decor(lock, "Shackle", Placement::Center({0.f, 22.f}, {62.f, 74.f}), Look().lock, 31.f);
    uikit::Decor(lock, "Hole", Placement::Center({0.f, 18.f}, {34.f, 50.f}), Look().lockInner, 17.f);
    // Added after the shackle and the hole so that it covers their lower ends: the body reaches
    // from -55 up to 11, while the shackle starts at -15 and the hole at -7.
    uikit::Decor(lock, "Body", Placement::Center({0.f, -22.f}, {90.f, 66.f}), Look().lock, 16.f);
    uikit::Decor(lock, "Keyhole", Placement::Center({0.f, -18.f}, {16.f, 26.f}), Look().lockInner, 8.f);
    return lock;
}

// Shared by the outfit and shield tiles. The two classes name their icon field differently, so the
// caller passes a pointer to that member; the other fields set here must exist in both under the
// same names.
template <class Tile>
Tile* BuildTile(engine::Node& root, engine::Ref<engine::ui::Image> Tile::*icon) {
    const ShopLook& look = Look();
    engine::ui::RectOf(root).SetSize(look.tile);
    auto* bg = root.AddComponent<Picture>();
    // The starting look has the same values as tile->locked below, so a fresh tile agrees with its
    // padlock.
    Plain(look.tileLocked, look.tileRadius).ApplyTo(*bg);
    auto* button = root.AddComponent<engine::ui::Button>();
    button->targetGraphic = bg;
    auto* tile = root.AddComponent<Tile>();
    tile->picked = Plain(look.tilePicked, look.tileRadius);
    tile->got = Plain(look.tileGot, look.tileRadius);
    tile->locked = Plain(look.tileLocked, look.tileRadius);
    tile->bg = bg;
    // The icon's own look, under the padlock, is what a draw's flash shows on a locked tile; the item's
    // picture replaces it once the item is owned (the padlock goes then).
    Picture* picture = uikit::Decor(&root, "Icon", Placement::Center({0.f, 0.f}, look.icon), look.iconTemplate,
                                    0.5f * look.icon.x, false);
    picture->preserveAspect = true;
    tile->*icon = picture;
    tile->lockMark = LockMark(&root);
    // The advertisement mark: a small blue tag with a white play sign in the top-right corner.
    Picture* ad = uikit::Decor(&root, "AdIcon", Placement::At({1.f, 1.f}, {-10.f, -10.f}, {58.f, 42.f}),
                               pal::kSecondary, 12.f, false);
    uikit::Decor(&ad->node(), "Play", Placement::Center(Vec2(0.f), {14.f, 18.f}), pal::kWhite, 4.f);
    tile->adIcon = ad;
    // The listener keeps a Ref and tests it before use, so a click does nothing once the tile is
    // gone.
    engine::Ref<Tile> self = tile;
    button->onClick.AddListener([self] {
        if (self) self->Pick();
    });
    return tile;
}

// The root takes the clicks over the whole dotHit size, while the visible dot is a smaller child,
// Bg. The Dot component is given that child together with its two looks.
void BuildDot(engine::Node& root) {
    const ShopLook& look = Look();
    engine::ui::RectOf(root).SetSize(look.dotHit);
    auto* hit = root.AddComponent<Picture>();
    hit->color = Vec4(0.f);  // a finger-sized hit area around the small dot
    auto* dot = root.AddComponent<Dot>();
    dot->selected = Plain(look.dotSelected, 0.5f * look.dotSize);
    dot->normal = Plain(look.dotNormal, 0.5f * look.dotSize);
    dot->bg = uikit::Decor(&root, "Bg", Placement::Center(Vec2(0.f), Vec2(look.dotSize)), Vec4(1.f));
    // Replaces the white given above, so a new dot starts out as not selected.
    dot->normal.ApplyTo(*dot->bg);
    auto* button = root.AddComponent<engine::ui::Button>();
    // The button's graphic is the visible dot, since the hit area is fully transparent and could
    // show no reaction.
    button->targetGraphic = dot->bg.get();
    engine::Ref<Dot> self = dot;
    button->onClick.AddListener([self] {
        if (self) self->Select();
    });
}

// [SECTION] parts of the card

// A round control of the card's corner with a picture on it, bound to `fn`.
engine::ui::Button* CornerButton(engine::Node* card, const char* name, Vec2 anchor, Vec2 at, Vec4 face) {
    // No action is bound here: the caller adds it to the returned button. Half the width as radius
    // gives a disc when the corner size is square.
    Picture* pic = uikit::Blocker(card, name, Placement::At(anchor, at, Look().corner), face, 0.5f * Look().corner.x);
    auto* button = pic->node().AddComponent<engine::ui::Button>();
    button->targetGraphic = pic;
    return button;
}

// Makes the control without an action. ShopScene looks it up by the path Card/CloseButton to add
// its listener, so the name must stay in step with that path.
engine::ui::Button* CloseButton(engine::Node* card) {
    engine::ui::Button* b = CornerButton(card, "CloseButton", {1.f, 1.f}, {-28.f, -28.f}, Look().closeFace);
    // Two equal bars turned 45 degrees each way cross at the centre as an X; the sign of the turn
    // also picks the bar's name.
    for (float turn : {45.f, -45.f}) {
        Picture* bar = uikit::Decor(&b->node(), turn > 0.f ? "Bar1" : "Bar2",
                                    Placement::Center(Vec2(0.f), {70.f, 14.f}), pal::kWhite, 7.f);
        engine::ui::RectOf(bar->node()).SetRotation(turn);
    }
    return b;
}

// The way to the shop scene: a blue button with a small figure on it.
engine::ui::Button* ShowcaseButton(engine::Node* card) {
    engine::ui::Button* b = CornerButton(card, "ShowcaseButton", {0.f, 1.f}, {28.f, -28.f}, pal::kSecondary);
    engine::Node* n = &b->node();
    uikit::Decor(n, "Head", Placement::Center({0.f, 26.f}, Vec2(34.f)), pal::kWhite, 17.f);
    uikit::Decor(n, "Body", Placement::Center({0.f, -18.f}, {58.f, 46.f}), pal::kWhite, 20.f);
    return b;
}

// Makes one tab in its unchosen look with an empty caption, whose label is written straight into
// the manager's field through `caption`. The button has no listener yet; Tabs adds it.
ShopPageSetting* Tab(engine::Node* tabs, const char* name, float x, engine::Ref<engine::ui::Label>& caption) {
    const ShopLook& look = Look();
    const Sprite chosen = Plain(look.tabChosen, look.tabRadius), other = Plain(look.tabOther, look.tabRadius);
    Picture* face = uikit::Blocker(tabs, name, Placement::Center({x, 0.f}, look.tab), other.color, other.cornerRadius);
    engine::Node* n = &face->node();
    auto* setting = n->AddComponent<ShopPageSetting>();
    setting->choosen = chosen;
    setting->unChoosen = other;
    n->AddComponent<engine::ui::Button>()->targetGraphic = face;
    caption = uikit::Text(n, "Label", "", Placement::Fill(10.f, 0.f, 10.f, 0.f), LabelStyle::OverScene(look.tabText));
    return setting;
}

// One tab's part (`root`): the grid's backdrop and its scroll view, whose content (`content`) holds the tiles.
void GridPart(engine::Node* card, const char* part, const char* grid, const Rows& rows, float scale, bool active,
              engine::Ref<engine::Node>& root, engine::Ref<engine::Node>& content) {
    const ShopLook& look = Look();
    // `active` decides which part shows first: Build passes true for the skins and false for the
    // shields. Both fill the card, so their grids share the same place.
    root = uikit::Group(card, part, Placement::Fill(), active);
    // The room the grid takes on the card after scaling. A page of 900 by 1000 at scale 0.8 gives
    // 720 by 800, and the backdrop, 28 larger, shows 14 units on every side.
    const Vec2 size{look.pageWidth * scale, look.gridHeight * scale};
    const float centreY = rows.gridTop - 0.5f * size.y;
    uikit::Decor(root.get(), "Backdrop", FromTop(0.f, centreY, size + Vec2(28.f)), look.gridBack, 30.f);
    // The scroll view is made at its unscaled size and then shrunk as a whole by SetScale, so its
    // contents are laid out by the same numbers in both layouts. Passing `size` here would apply
    // the scale twice.
    engine::ui::ScrollRect* scroll = engine::ui::MakeScrollView(
        root.get(), grid, FromTop(0.f, centreY, {look.pageWidth, look.gridHeight}), look.pageWidth);
    engine::ui::RectOf(scroll->node()).SetScale(scale);
    content = scroll->content ? &scroll->content->node() : nullptr;
}

void CoinCounter(ShopManager* shop, engine::Node* card, const Rows& rows) {
    engine::Node* bar = uikit::Group(card, "CoinBar", FromTop(330.f, rows.tabs, {250.f, 90.f}));
    uikit::Coin(bar, "CoinIcon", Placement::At({0.f, 0.5f}, Vec2(0.f), Vec2(76.f)));
    LabelStyle style = LabelStyle::OnPanel(Look().coinsSize);
    // Left-aligned beside the coin, so that a longer number grows to the right, away from it.
    style.align = engine::TextAlign::Left;
    shop->coinsText = uikit::Text(bar, "CoinsText", "0", Placement::Fill(90.f, 0.f, 0.f, 0.f), style);
}

void DrawControls(ShopManager* shop, engine::Node* card, const Rows& rows, float handScale) {
    shop->unlockTipText = uikit::Text(card, "UnlockTipText", "", FromTop(0.f, rows.tip, {900.f, 70.f}),
                                      LabelStyle::OnPanel(Look().tipSize));
    engine::Node* draw = uikit::NamedButton(card, "DrawButton", "", FromTop(-230.f, rows.buttons, Look().bigButton),
                                            GameButtons::Coins());
    uikit::Coin(draw, "CoinIcon", Placement::At({0.f, 0.5f}, {34.f, 6.f}, Vec2(84.f)));
    // The button's own label serves as the price. It is used unchecked, so NamedButton has to
    // create a child called Label even for an empty caption. The left inset of 110 moves the text
    // clear of the coin.
    engine::Node* price = draw->Find("Label");
    engine::ui::RectOf(*price).Stretch(110.f, 12.f, 20.f, 0.f);
    shop->unlockPriceText = price->GetComponent<engine::ui::Label>();
    shop->unlockPriceText->fontSize = Look().priceSize;
    engine::Ref<ShopManager> self = shop;
    draw->GetComponent<engine::ui::Button>()->onClick.AddListener([self] {
        if (self) self->RandomUnlock();
    });
    engine::Node* ad = uikit::NamedButton(card, "AdButton", "GAIN COINS",
                                          FromTop(230.f, rows.buttons, Look().bigButton), GameButtons::Secondary());
    shop->adBtnText = ad->Find("Label")->GetComponent<engine::ui::Label>();
    ad->GetComponent<engine::ui::Button>()->onClick.AddListener([self] {
        if (self) self->GetMoneyFromAd();
    });
    // The hand points up at the draw button, bobbing a little; it goes once a draw has been afforded.
    engine::Node* hand = HudPictures::Hand(card, "HandImage", Vec2(0.f));
    engine::ui::RectTransform& at = engine::ui::RectOf(*hand);
    // The same top-centre anchor as in FromTop, so the hand and the draw button are measured from
    // one point: at -120 the hand's position is 110 units right of the button's centre at -230.
    at.SetAnchor({0.5f, 1.f});
    at.anchoredPosition = {-120.f, rows.hand};
    at.SetScale(handScale);
    hand->AddComponent<SwipeHint>()->travel = Vec2(0.f, 22.f);
    shop->handImage = hand;
}

void Tabs(ShopManager* shop, engine::Node* card, const Rows& rows) {
    const Vec2 tab = Look().tab;
    // The group is two tabs and a gap of 24 wide. With tabs 200 wide that is 424; their centres
    // lie at -112 and 112, and the gap runs from -12 to 12.
    engine::Node* tabs = uikit::Group(card, "Tabs", FromTop(-150.f, rows.tabs, {2.f * tab.x + 24.f, tab.y}));
    shop->skinTab = Tab(tabs, "SkinTab", -0.5f * tab.x - 12.f, shop->skinToggleText);
    shop->shieldTab = Tab(tabs, "ShieldTab", 0.5f * tab.x + 12.f, shop->shieldToggleText);
    engine::Ref<ShopManager> self = shop;
    auto* skin = shop->skinTab->node().GetComponent<engine::ui::Button>();
    auto* shield = shop->shieldTab->node().GetComponent<engine::ui::Button>();
    skin->onClick.AddListener([self] {
        if (self) self->ShowSkinTabContent();
    });
    shield->onClick.AddListener([self] {
        if (self) self->ShowShieldTabContent();
    });
    // Both tabs join the close control and, where there is one, the showcase control in this list.
    // The draw and ad buttons are not in it.
    shop->heldDuringDraw.push_back(skin);
    shop->heldDuringDraw.push_back(shield);
}

}  // namespace

// The member pointers tell BuildTile which field of each class takes the icon. Build tests for
// kSkinItem alone, so the three names have to be registered together: with only that one present,
// the others would stay missing.
void ShopBuilder::RegisterTemplates(engine::Templates& templates) {
    templates.Register(kSkinItem, [](engine::Node& root) { BuildTile<SkinItem>(root, &SkinItem::outfitIcon); });
    templates.Register(kShieldItem, [](engine::Node& root) { BuildTile<ShieldItem>(root, &ShieldItem::shieldIcon); });
    templates.Register(kDot, BuildDot);
}

// Returns null for a null canvas, otherwise the manager of the finished tree. ShopScene then adds
// the warrior and a listener on the close control.
ShopManager* ShopBuilder::Build(engine::Node* canvas, const Options& options) {
    if (!canvas) return nullptr;
    engine::Templates& templates = canvas->world().templates();
    if (!templates.Has(kSkinItem)) RegisterTemplates(templates);
    const ShopLayoutLook& layout = options.compact ? Look().compact : Look().overlay;
    // This must be the scale passed to GridPart below. It sets both the grid's drawn height and
    // the rows under it, and two different values would make them overlap or drift apart.
    const Rows rows(layout.gridScale);

    auto* shop = uikit::Add<ShopManager>(canvas, "ShopUI", Placement::Fill(), options.active);
    engine::Node* root = &shop->node();
    shop->itemIcons = root->AddComponent<ItemIcons>();
    shop->skinItemPrefab = kSkinItem;
    shop->shieldItemPrefab = kShieldItem;
    shop->tileSize = Look().tile;

    engine::Node* card = &uikit::Blocker(root, "Card", layout.card, pal::kPanel, engine::ui::kPanelRadius)->node();
    shop->titleBgText = uikit::Text(card, "TitleText", "", FromTop(0.f, rows.title, {560.f, 120.f}),
                                    LabelStyle::OnPanel(Look().titleSize));
    shop->heldDuringDraw.push_back(CloseButton(card));
    if (options.onShowcase) {
        engine::ui::Button* showcase = ShowcaseButton(card);
        showcase->onClick.AddListener(options.onShowcase);
        shop->heldDuringDraw.push_back(showcase);
    }
    Tabs(shop, card, rows);
    CoinCounter(shop, card, rows);
    GridPart(card, "SkinBottomUI", "SkinGrid", rows, layout.gridScale, true, shop->skinBottomUI, shop->skinContainer);
    GridPart(card, "ShieldBottomUI", "ShieldGrid", rows, layout.gridScale, false, shop->shieldBottomUI,
             shop->shieldContainer);

    auto* dots = uikit::Add<Pagination>(card, "Pagination", FromTop(0.f, rows.dots, {600.f, Look().dotHit.y}));
    dots->dotPrefab = kDot;
    // The unscaled page width, the same value GridPart gives the scroll views; the two have to
    // agree.
    dots->pageWidth = Look().pageWidth;
    shop->pagination = dots;
    DrawControls(shop, card, rows, layout.handScale);

    // A child of the root, not of the card, and added after it, so the confetti lies over the
    // whole card.
    shop->confetti = uikit::Add<Confetti>(root, "Confetti", Placement::Center({0.f, 120.f}, Vec2(10.f)), false);
    return shop;
}
