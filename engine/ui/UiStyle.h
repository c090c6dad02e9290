#pragma once
// The interface's look in one place: colours, type sizes and the button styles.
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

class Label;

/// A colour from 0xRRGGBB and an alpha.
constexpr Vec4 Rgb(uint32_t hex, float alpha = 1.f) {
    return Vec4(float((hex >> 16) & 0xFF) / 255.f, float((hex >> 8) & 0xFF) / 255.f, float(hex & 0xFF) / 255.f, alpha);
}
/// Reads "#RRGGBB" or "#RRGGBBAA"; false (out untouched) for anything else.
bool ParseHtmlColor(std::string_view text, Vec4& out);

namespace palette {
inline constexpr Vec4 kWhite = Rgb(0xFFFFFF);
inline constexpr Vec4 kInk = Rgb(0x1B2A41);            ///< dark text on light panels
inline constexpr Vec4 kOutline = Rgb(0x1B2A41, 0.6f);  ///< outline of white text over the 3D view
inline constexpr Vec4 kPanel = Rgb(0xFFFFFF, 0.92f);
inline constexpr Vec4 kDimMask = Rgb(0x000000, 0.6f);
inline constexpr Vec4 kPrimary = Rgb(0x4CD964);
inline constexpr Vec4 kPrimaryEdge = Rgb(0x2E9E46);
inline constexpr Vec4 kSecondary = Rgb(0x3FA9F5);
inline constexpr Vec4 kSecondaryEdge = Rgb(0x1F7FC4);
inline constexpr Vec4 kCoins = Rgb(0xFFC83D);
inline constexpr Vec4 kCoinsEdge = Rgb(0xD99A00);
inline constexpr Vec4 kTrack = Rgb(0x1B2A41, 0.18f);  ///< empty part of bars and switches
}  // namespace palette

inline constexpr float kPanelRadius = 32.f;
inline constexpr float kMinHitHeight = 120.f;  ///< a finger's hit area at 1080 wide
inline constexpr float kBodyText = 48.f;
inline constexpr float kTitleText = 72.f;

struct ButtonStyle {
    Vec4 face = palette::kPrimary;
    Vec4 edge = palette::kPrimaryEdge;  ///< the darker bottom edge
    Vec4 text = palette::kWhite;
    bool textOutline = true;
    float fontSize = 56.f;
    float cornerRadius = 32.f;
    float edgeHeight = 12.f;  ///< how much of the edge shows below the face

    static ButtonStyle Primary() { return {}; }
    static ButtonStyle Secondary() { return {palette::kSecondary, palette::kSecondaryEdge}; }
    static ButtonStyle Coins() { return {palette::kCoins, palette::kCoinsEdge}; }
};

struct LabelStyle {
    float fontSize = kBodyText;
    Vec4 color = palette::kWhite;
    bool outline = true;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;

    /// White with a dark outline, for text over the 3D view.
    static LabelStyle OverScene(float size = kBodyText) { return {size}; }
    /// Dark ink without outline, for text on light panels.
    static LabelStyle OnPanel(float size = kBodyText) { return {size, palette::kInk, false}; }
    /// Gives `label` this style's size, colour, outline, alignment and wrapping.
    void ApplyTo(Label& label) const;
};

}  // namespace engine::ui
