#pragma once
// A line or block of UTF-8 text (Latin and Chinese). Over the 3D view text is white
// with a dark outline; on light panels it is dark without one. Labels let the pointer
// through unless raycastTarget is turned on.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiStyle.h"

namespace engine::ui {

class Label : public Graphic {
public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = kBodyText;  ///< canvas pixels; scaled with the node
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    /// Breaks lines to the rectangle's width (between words, and between Chinese characters).
    bool wrap = false;
    bool outline = true;
    Vec4 outlineColor = Colors().outline;

    /// Width and height of the text on one line at this size, canvas pixels (0 without a painter).
    Vec2 MeasureWith(UiPainter& painter) const { return painter.MeasureText(text, fontSize); }

    void Draw(const DrawContext& ctx) override;
};

}  // namespace engine::ui
