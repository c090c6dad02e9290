#pragma once
// The shop's item icons, by the resource paths the tiles ask for: "Shields/Icons/N" and "Characters/Icons/N"
// stand for the shield or outfit with id N of the loaded game data. Each is drawn once from the item's own
// 3D model (its template "Shields/Models/" + name or "Characters/Models/Character" + name) into an offscreen
// picture: the model turned three quarters to the viewer, lit by the scene's sun, on a clear background. The
// pictures live as long as this component (one per shop).
//
// Without a renderer that draws (headless runs) or without the model's template, an icon is a plain badge
// in a colour of its own: round for a shield, a rounded square for an outfit.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Component.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class RenderTexture;
}
namespace engine::ui {
class Image;
}

class ItemIcons : public engine::Component {
public:
    static constexpr int kIconPixels = 256;
    static constexpr const char* kShieldIcons = "Shields/Icons/";
    static constexpr const char* kOutfitIcons = "Characters/Icons/";

    ItemIcons();
    ~ItemIcons() override;

    /// Shows the icon at `iconPath` on `image`: the model's picture, or the badge.
    void Show(engine::ui::Image& image, std::string_view iconPath);
    /// Shows the badge of `iconPath` on `image` (a grey one for a path of neither folder).
    static void ShowBadge(engine::ui::Image& image, std::string_view iconPath);
    /// Splits an icon path into its kind and number (the record id: given, or that of the record of the
    /// loaded data whose icon name follows the folder); false for a path of neither folder, or of no record.
    static bool Parse(std::string_view iconPath, bool& shield, int& number);
    /// The template of the model the icon is drawn from; empty when the loaded data has no such item.
    static std::string ModelPath(std::string_view iconPath);
    /// Icons drawn from models so far.
    int drawnCount() const { return static_cast<int>(drawn_.size()); }

    void OnDestroy() override;

private:
    std::unique_ptr<engine::RenderTexture> Draw(const std::string& modelPath);

    std::unordered_map<std::string, std::unique_ptr<engine::RenderTexture>> drawn_;  // by icon path
    std::unordered_set<std::string> badges_;  // icon paths that could not be drawn: tried once
};
