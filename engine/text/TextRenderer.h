#pragma once
// Text to pixels with SDL2_ttf: a rounded Latin display face and a Chinese
// face. Text is split into runs by which face has each glyph, so "Shield 盾牌"
// draws its Latin part in the Latin face and its Chinese part in the Chinese
// face on one baseline. Wrapped text is broken by BreakLines (spaces for Latin,
// between any two Chinese characters). Results are RGBA pixels, ready to upload.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
/// The two faces: the rounded Latin display face and the Chinese face.
enum class FontFace { Latin = 0, Chinese = 1 };

struct TextStyle {
    float size = 40.f;     ///< pixels (the em size)
    Vec4 color{1.f};       ///< straight alpha
    bool outline = false;  ///< a dark ring behind the glyphs
    Vec4 outlineColor{0.106f, 0.165f, 0.255f, 0.6f};
    float wrapWidth = 0.f;                        ///< > 0: break lines to this width in pixels
    TextAlignment align = TextAlignment::Center;  ///< of lines within the block
};

/// An RGBA8 image, straight alpha, top row first.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    int lines = 0;
};

class TextRenderer {
public:
    /// The game's fonts: "fonts" in the program's share folder (engine/res/ShareFolder.h).
    static std::filesystem::path DefaultFontsDir();
    /// Opens the two faces; a face that cannot be opened is logged and the other one used for everything.
    explicit TextRenderer(std::filesystem::path latinFont = DefaultFontsDir() / "Comfortaa-Bold.ttf",
                          std::filesystem::path cjkFont = DefaultFontsDir() / "wqy-microhei.ttc");
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// False when neither face could be opened (every call then gives empty results).
    bool ok() const;
    /// Width and height in pixels of `utf8` laid out as one line (height: the line height).
    Vec2 Measure(std::string_view utf8, float size);
    /// Lines of `utf8` for the style's wrap width.
    std::vector<std::string_view> Lines(std::string_view utf8, const TextStyle& style);
    /// The text drawn into a tight RGBA image (outline included); empty text gives a 0 x 0 image.
    TextImage Render(std::string_view utf8, const TextStyle& style);
    /// True when `face` has a glyph for the code point (false when the face cannot be opened).
    bool HasGlyph(FontFace face, char32_t codePoint);
    /// Outline thickness in pixels for a font size (part of the image's margin).
    static int OutlinePixels(float size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
