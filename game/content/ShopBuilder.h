#pragma once
// Builds the shop (ShopManager and its overlay) under a canvas, with the templates of its tiles and page
// dots, every control bound. The play scene's overlay fills the screen over a dimming mask; the shop scene's
// is compact, in the lower part of the screen, leaving the warrior's showcase in view above it.
//
//   <parent>/ShopUI                      ShopManager, ItemIcons (inactive until shown)
//     Card                               the white panel
//       TitleText  CloseButton  ShowcaseButton (play scene: to the shop scene)
//       Tabs/SkinTab  Tabs/ShieldTab     buttons with ShopPageSetting
//       CoinBar/CoinsText
//       SkinBottomUI/SkinGrid/Viewport/Content      the outfit tiles "SkinItem_<i>"
//       ShieldBottomUI/ShieldGrid/Viewport/Content  the shield tiles "ShieldItem_<i>"
//       Pagination/Dot_<p>
//       UnlockTipText  DrawButton (its Label: the price)  AdButton  HandImage
//     Confetti
#include <functional>

class ShopManager;
namespace engine {
class Node;
class Templates;
}  // namespace engine

class ShopBuilder {
public:
    ShopBuilder() = delete;

    struct Options {
        bool compact = false;  ///< the shop scene's layout, over the 3D view
        bool active = false;   ///< shown at once (the shop scene) or when opened (the overlay)
        /// The showcase control's action; no such control when empty.
        std::function<void()> onShowcase;
    };

    /// The shop under `canvas`; returns its manager (its node is "ShopUI").
    static ShopManager* Build(engine::Node* canvas, const Options& options);
    /// The tile and dot templates ("ShopPrefab/SkinItem", "ShopPrefab/ShieldItem", "ShopPrefab/Dot").
    static void RegisterTemplates(engine::Templates& templates);

    static constexpr const char* kSkinItem = "ShopPrefab/SkinItem";
    static constexpr const char* kShieldItem = "ShopPrefab/ShieldItem";
    static constexpr const char* kDot = "ShopPrefab/Dot";
};
