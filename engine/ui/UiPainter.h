#pragma once
// The drawing the user interface needs, in canvas pixels (origin bottom-left,
// y up, the canvas already scaled to the window). The window's renderer
// implements it with OpenGL; headless runs use a painter that only measures
// and records. Calls arrive in drawing order, back to front.
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

/// A picture the painter can draw: a texture handle owned by the renderer (0 = none, plain colour).
struct UiPicture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct UiImageDraw {
    Vec2 min{0.f}, max{0.f};    ///< axis-aligned rectangle before rotation
    float rotationDegrees = 0.f; ///< about the rectangle's pivot
    Vec2 pivot{0.f};             ///< in canvas pixels
    Vec4 color{1.f};             ///< multiplied with the picture; alpha includes group opacity
    UiPicture picture;
    float cornerRadius = 0.f;    ///< rounded panel corners, pixels (0 = square)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;      ///< [0, 1]
    int fillOrigin = 0;          ///< horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct UiTextDraw {
    std::string_view utf8;
    Vec2 min{0.f}, max{0.f};     ///< the box the text is laid out in
    float fontSize = 40.f;       ///< pixels
    Vec4 color{1.f};
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;           ///< break lines to the box width (also between Chinese characters)
    bool outline = false;
    Vec4 outlineColor{0.106f, 0.165f, 0.255f, 0.6f};
    float rotationDegrees = 0.f;
    Vec2 pivot{0.f};
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void DrawImage(const UiImageDraw& d) = 0;
    virtual void DrawText(const UiTextDraw& d) = 0;
    /// Width and height in pixels of one line of text at this size.
    virtual Vec2 MeasureText(std::string_view utf8, float fontSize) = 0;
    /// Clips later draws to a rectangle (scroll views); PopClip restores the previous one.
    virtual void PushClip(Vec2 min, Vec2 max) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
