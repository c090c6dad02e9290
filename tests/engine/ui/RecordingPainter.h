/*
 * Images, texts and clip changes all go into one list, so a test can check how they interleave,
 * and the two getters filter that list by kind.
 */
#pragma once
// A painter for tests: keeps every draw in order and measures text roughly
// (Latin 0.55 x size per character, Chinese 1 x size).
#include <string>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace uitest {

using engine::Vec2;

// The kind tells which fields carry data; the others keep their defaults.
struct Drawn {
    enum Kind { Image, Text, PushClip, PopClip } kind;
    engine::UiImageDraw image;
    engine::UiTextDraw text;  // utf8 points into `string`
    std::string string;
    Vec2 clipMin{0.f}, clipMax{0.f};
};

class RecordingPainter : public engine::UiPainter {
public:
    // Nothing in the class empties this list, so draws pile up until its owner clears it.
    std::vector<Drawn> drawn;

    void DrawImage(const engine::UiImageDraw& d) override { drawn.push_back({Drawn::Image, d, {}, {}}); }
    void DrawText(const engine::UiTextDraw& d) override {
        Drawn r{Drawn::Text, {}, d, std::string(d.utf8)};
        drawn.push_back(r);
    }
    // Steps by UTF-8 lead byte, and sequences of three or four bytes count as full width. At size
    // 40, "盾牌 Shield" is 2 x 40 + 7 x 22 = 234 wide. Empty text has width 0 but still the full
    // height.
    Vec2 MeasureText(std::string_view utf8, float size) override {
        float w = 0.f;
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            w += len >= 3 ? size : 0.55f * size;
            i += len;
        }
        return {w, size};
    }
    void PushClip(Vec2 min, Vec2 max) override { drawn.push_back({Drawn::PushClip, {}, {}, {}, min, max}); }
    void PopClip() override { drawn.push_back({Drawn::PopClip, {}, {}, {}}); }

    /// The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (auto& d : drawn)
            if (d.kind == Drawn::Text) out.push_back(d.string);
        return out;
    }
    std::vector<engine::UiImageDraw> Images() const {
        std::vector<engine::UiImageDraw> out;
        for (auto& d : drawn)
            if (d.kind == Drawn::Image) out.push_back(d.image);
        return out;
    }
};

}  // namespace uitest
