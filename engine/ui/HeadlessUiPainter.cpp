/*
 * Records draws instead of painting them: each call is appended to a list with the clip rectangle
 * in force, plus one letter to a shared order string. Text size is estimated by decoding UTF-8 and
 * adding up a width per character. Records pile up until Clear, which empties the clip stack as
 * well.
 */
#include "engine/ui/HeadlessUiPainter.h"

#include <algorithm>

namespace engine {

namespace {

// Decodes one UTF-8 code point (malformed bytes count as one character each).
char32_t Next(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    // The index of the sequence's last byte must lie inside the string; a cut-off sequence or
    // stray byte advances by one, so the caller's loop still ends.
    if (extra <= 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return extra == 0 ? b : 0xFFFD;
    }
    // The shift leaves the lead byte's payload bits: for E4 B8 AD, extra is 2, the mask 0x0F gives
    // 4, and the two steps build 0x138 and then 0x4E2D.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool Wide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace

// At size 100, one Latin letter and one Chinese character give 55 + 100 = 155.
float HeadlessUiPainter::ApproximateWidth(std::string_view utf8, float fontSize) {
    float w = 0.f;
    for (size_t i = 0; i < utf8.size();) w += (Wide(Next(utf8, i)) ? 1.f : 0.55f) * fontSize;
    return w;
}

Vec2 HeadlessUiPainter::MeasureText(std::string_view utf8, float fontSize) {
    return {ApproximateWidth(utf8, fontSize), 1.2f * fontSize};
}

std::vector<Vec2> HeadlessUiPainter::CurrentClip() const {
    if (clips_.empty()) return {};
    return {clips_.back().first, clips_.back().second};
}

void HeadlessUiPainter::DrawImage(const UiImageDraw& d) {
    images_.push_back({d, CurrentClip()});
    order_ += 'i';
}

void HeadlessUiPainter::DrawText(const UiTextDraw& d) {
    TextRecord r{std::string(d.utf8), d, CurrentClip()};
    r.draw.utf8 = {};  // the view would dangle; read `text`
    texts_.push_back(std::move(r));
    order_ += 't';
}

void HeadlessUiPainter::PushClip(Vec2 min, Vec2 max) {
    if (!clips_.empty()) {  // nested clips intersect, as the window's scissor does
        min = glm::max(min, clips_.back().first);
        max = glm::min(max, clips_.back().second);
    }
    clips_.emplace_back(min, max);
}

void HeadlessUiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void HeadlessUiPainter::Clear() {
    images_.clear();
    texts_.clear();
    order_.clear();
    clips_.clear();
}

// The pointer goes into texts_, so the next DrawText or Clear may invalidate it.
const HeadlessUiPainter::TextRecord* HeadlessUiPainter::FindText(std::string_view text) const {
    auto it = std::find_if(texts_.begin(), texts_.end(), [&](const TextRecord& r) { return r.text == text; });
    return it == texts_.end() ? nullptr : &*it;
}

}  // namespace engine
