#pragma once
// The shop's look (assets/looks/shop.json): canvas pixels on the 1080 x 1920 reference; the grids in their
// own units (pages of pageWidth), drawn gridScale times those on the card of each layout.
#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"
#include "game/looks/LookReader.h"

/// The overlay's card or the shop scene's compact one.
struct ShopLayoutLook {
    engine::ui::Placement card;
    float gridScale = 1.f, handScale = 1.f;
    template <class V>
    void Visit(V& v) {
        LOOK(card);
        LOOK(gridScale);
        LOOK(handScale);
    }
};

/// The card's rows from its top edge (negative, down to an element's centre) and the gaps between them.
struct ShopRowsLook {
    float title = 0.f, tabs = 0.f;
    float gridBelowTabs = 0.f, dotsBelowGrid = 0.f, tipBelowDots = 0.f, buttonsBelowTip = 0.f;
    template <class V>
    void Visit(V& v) {
        LOOK(title);
        LOOK(tabs);
        LOOK(gridBelowTabs);
        LOOK(dotsBelowGrid);
        LOOK(tipBelowDots);
        LOOK(buttonsBelowTip);
    }
};

struct ShopLook {
    float pageWidth = 1.f, gridHeight = 1.f;
    engine::Vec2 tile{0.f}, icon{0.f}, dotHit{0.f}, tab{0.f}, corner{0.f}, bigButton{0.f};
    float tileRadius = 0.f, dotSize = 0.f, tabRadius = 0.f;
    engine::Vec4 tileLocked{0.f}, tileGot{0.f}, tilePicked{0.f}, lock{0.f}, lockInner{0.f};
    engine::Vec4 iconTemplate{0.f};  ///< a light behind the padlock when a draw's flash greys it
    engine::Vec4 gridBack{0.f}, dotSelected{0.f}, dotNormal{0.f}, tabChosen{0.f}, tabOther{0.f}, closeFace{0.f};
    float tabText = 0.f, titleSize = 0.f, coinsSize = 0.f, tipSize = 0.f, priceSize = 0.f;
    ShopRowsLook rows;
    ShopLayoutLook overlay, compact;
    template <class V>
    void Visit(V& v) {
        LOOK(pageWidth);
        LOOK(gridHeight);
        LOOK(gridBack);
        LOOK(tile);
        LOOK(tileRadius);
        LOOK(tileLocked);
        LOOK(tileGot);
        LOOK(tilePicked);
        LOOK(lock);
        LOOK(lockInner);
        LOOK(icon);
        LOOK(iconTemplate);
        LOOK(dotHit);
        LOOK(dotSize);
        LOOK(dotSelected);
        LOOK(dotNormal);
        LOOK(tab);
        LOOK(tabRadius);
        LOOK(tabChosen);
        LOOK(tabOther);
        LOOK(tabText);
        LOOK(titleSize);
        LOOK(coinsSize);
        LOOK(tipSize);
        LOOK(priceSize);
        LOOK(closeFace);
        LOOK(corner);
        LOOK(bigButton);
        LOOK(rows);
        LOOK(overlay);
        LOOK(compact);
    }
};
