/*
 * Turns HTML colour text into a colour, holds the one set of colours behind Colors() and
 * SetColors(), and copies a label style onto a label.
 */
#include "engine/ui/UiStyle.h"

#include "engine/ui/Label.h"

namespace engine::ui {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHtmlColor(std::string_view text, Vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha stays 1 when the text has no fourth pair: "#FF8000" fills 1, 128/255 (about 0.5) and
    // 0.
    float channels[4] = {0.f, 0.f, 0.f, 1.f};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[k] = float(hi * 16 + lo) / 255.f;
    }
    out = Vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace engine::ui

namespace engine::ui {

namespace {
UiColors& CurrentColors() {
    // Built on the first call, so a style made during another file's static initialisation still
    // finds the colours ready.
    static UiColors colors;
    return colors;
}
}  // namespace

const UiColors& Colors() { return CurrentColors(); }

void SetColors(const UiColors& colors) { CurrentColors() = colors; }

void LabelStyle::ApplyTo(Label& label) const {
    label.fontSize = fontSize;
    label.color = color;
    label.outline = outline;
    label.align = align;
    label.valign = valign;
    label.wrap = wrap;
}

}  // namespace engine::ui
