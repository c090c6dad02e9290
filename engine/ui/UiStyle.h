#pragma once
// The toolkit's look: the colours it paints with (a setting), type sizes and the button and label styles.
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

/// The colours the toolkit paints with where a caller gives none: a setting of the program (SetColors), so
/// that the interface looks like its game and the toolkit holds no look of its own.
struct UiColors {
    Vec4 text{1.f};                     ///< text over the 3D view
    Vec4 ink{0.f, 0.f, 0.f, 1.f};       ///< text on light panels
    Vec4 outline{0.f, 0.f, 0.f, 0.6f};  ///< outline of text over the 3D view
    Vec4 panel{1.f, 1.f, 1.f, 0.92f};
    Vec4 dimMask{0.f, 0.f, 0.f, 0.6f};
    Vec4 accent{0.5f, 0.5f, 0.5f, 1.f};  ///< buttons, filled bars, switches turned on
    Vec4 accentEdge{0.35f, 0.35f, 0.35f, 1.f};
    Vec4 track{0.f, 0.f, 0.f, 0.18f};  ///< empty part of bars and switches
    Vec4 knob{1.f};
};
/// The colours in use.
const UiColors& Colors();
/// Sets the colours the toolkit uses from now on (what is built already keeps its colours).
void SetColors(const UiColors& colors);

inline constexpr float kPanelRadius = 32.f;
inline constexpr float kMinHitHeight = 120.f;  ///< a finger's hit area at 1080 wide
inline constexpr float kBodyText = 48.f;
inline constexpr float kTitleText = 72.f;

struct ButtonStyle {
    Vec4 face = Colors().accent;
    Vec4 edge = Colors().accentEdge;  ///< the darker bottom edge
    Vec4 text = Colors().text;
    bool textOutline = true;
    float fontSize = 56.f;
    float cornerRadius = 32.f;
    float edgeHeight = 12.f;  ///< how much of the edge shows below the face
};

struct LabelStyle {
    float fontSize = kBodyText;
    Vec4 color = Colors().text;
    bool outline = true;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;

    /// White with a dark outline, for text over the 3D view.
    static LabelStyle OverScene(float size = kBodyText) { return {size}; }
    /// Dark ink without outline, for text on light panels.
    static LabelStyle OnPanel(float size = kBodyText) { return {size, Colors().ink, false}; }
    /// Gives `label` this style's size, colour, outline, alignment and wrapping.
    void ApplyTo(Label& label) const;
};

}  // namespace engine::ui
