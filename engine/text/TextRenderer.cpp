/*
 * Measures, wraps and draws UTF-8 text into RGBA images with two SDL_ttf faces. Runs splits a line
 * into pieces of one face, and measuring and drawing both use that split, so wrapped widths match
 * the drawn pixels. Render breaks the text with Lines, sizes the image from the widest line, then
 * blends the runs in through Blit. Fonts come from Impl::Font, which opens them on first use,
 * keeps them until the destructor and swaps in the other face when one is unusable.
 */
#include "engine/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/log/Log.h"
#include "engine/res/ShareFolder.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 300;

// Rounds before clamping, so 12.5 gives 13 and 1 gives 4. Measuring, wrapping and drawing share
// this value and so use the same font size.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), kMinSize, kMaxSize); }

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

// Straight-alpha "over" of a colour with coverage onto one RGBA pixel.
void Over(uint8_t* dst, const Vec4& color, float coverage) {
    const float sa = color.w * coverage;
    if (sa <= 0.f) return;
    const float da = dst[3] / 255.f;
    // The result alpha is at least sa, which is above zero here, so the division below is defined.
    // Opaque white at half coverage over opaque black gives sa 0.5, oa 1 and a channel of 0.5,
    // stored as 128.
    const float oa = sa + da * (1.f - sa);
    for (int c = 0; c < 3; ++c) {
        const float dc = dst[c] / 255.f;
        dst[c] = ToByte((color[c] * sa + dc * da * (1.f - sa)) / oa);
    }
    dst[3] = ToByte(oa);
}

}  // namespace

struct TextRenderer::Impl {
    std::filesystem::path paths[2];
    // Set by the constructor and cleared by Font after a failed open; nothing sets it again, so a
    // failed face is not retried.
    bool faceOk[2] = {false, false};
    // (face, pixel size, outline pixels) -> open font; fonts are small, a label uses one or two sizes.
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts;
    bool ttfStarted = false;

    struct Run {
        std::string_view text;
        int face;
    };

    // Returns null only when neither face is usable. The map owns the font, so callers must not
    // close it.
    TTF_Font* Font(int face, int size, int outline) {
        if (!faceOk[face]) face = 1 - face;
        if (!faceOk[face]) return nullptr;
        // The key holds the face after the swap, so a substitute shares one entry and is closed
        // once. The outline belongs in the key because it is a setting of the font object itself.
        auto key = std::make_tuple(face, size, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(paths[face].string().c_str(), size);
        if (!f) {
            LogUserError("text: cannot open font ", paths[face].string(), ": ", TTF_GetError());
            faceOk[face] = false;
            // The recursion ends because this face is now marked unusable: at most one open of the
            // other face follows.
            return Font(1 - face, size, outline);
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        fonts[key] = f;
        return f;
    }

    // Splits a line into runs of one face: the Latin face while it has the glyph, else the Chinese face.
    // A character both faces lack (or share, like a space) stays with the run it is in.
    void Runs(std::string_view line, int size, std::vector<Run>& out) {
        out.clear();
        // With one face unusable both pointers are the same font, and the whole line becomes one
        // run of face 0, which Font later resolves to that same substitute.
        TTF_Font* latin = Font(0, size, 0);
        TTF_Font* cjk = Font(1, size, 0);
        size_t i = 0, runStart = 0;
        int runFace = -1;
        while (i < line.size()) {
            const size_t at = i;
            const char32_t cp = DecodeUtf8(line, i);
            const bool inLatin = latin && TTF_GlyphIsProvided32(latin, cp);
            const bool inCjk = cjk && TTF_GlyphIsProvided32(cjk, cp);
            int face = inLatin ? 0 : (inCjk ? 1 : 0);
            // In "Shield 盾牌", if only the Chinese face has the ideographs, the space stays in the
            // Latin run and the runs are "Shield " and "盾牌".
            if ((runFace == 0 && inLatin) || (runFace == 1 && inCjk) || (runFace >= 0 && !inLatin && !inCjk))
                face = runFace;
            if (face != runFace) {
                if (runFace >= 0) out.push_back({line.substr(runStart, at - runStart), runFace});
                runStart = at;
                runFace = face;
            }
        }
        if (runFace >= 0) out.push_back({line.substr(runStart), runFace});
    }

    // Takes the larger ascent of both faces, whatever the text contains, so a line's baseline does
    // not depend on its characters.
    int Ascent(int size) {
        int a = 0;
        for (int face = 0; face < 2; ++face)
            if (TTF_Font* f = Font(face, size, 0)) a = std::max(a, TTF_FontAscent(f));
        return a;
    }
    int LineHeight(int size) {
        int asc = 0, desc = 0;
        for (int face = 0; face < 2; ++face)
            if (TTF_Font* f = Font(face, size, 0)) {
                asc = std::max(asc, TTF_FontAscent(f));
                // SDL_ttf reports descent as a negative number, so the minimum is the deepest:
                // ascent 30 and descent -8 give a height of 38.
                desc = std::min(desc, TTF_FontDescent(f));
            }
        return asc - desc;
    }

    int RunWidth(const Run& r, int size) {
        TTF_Font* f = Font(r.face, size, 0);
        if (!f) return 0;
        // A view has no terminating zero, which the C call needs.
        const std::string text(r.text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    int LineWidth(std::string_view line, int size) {
        std::vector<Run> runs;
        Runs(line, size, runs);
        int w = 0;
        for (auto& r : runs) w += RunWidth(r, size);
        return w;
    }

    // Draws the glyph coverage of `text` (alpha of a white rendering) in `color` into the image at (x, y).
    void Blit(TTF_Font* f, std::string_view text, const Vec4& color, int x, int y, TextImage& img) {
        const std::string s(text);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) return;
        // RGBA32 fixes the byte order as R, G, B, A on any platform, so coverage is the fourth
        // byte below.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) return;
        SDL_LockSurface(rgba);
        const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
        for (int row = 0; row < rgba->h; ++row) {
            const int ty = y + row;
            if (ty < 0 || ty >= img.height) continue;
            for (int col = 0; col < rgba->w; ++col) {
                const int tx = x + col;
                if (tx < 0 || tx >= img.width) continue;
                // Rows are pitch bytes apart, which may be more than four times the width.
                const uint8_t a = pixels[row * rgba->pitch + col * 4 + 3];
                if (a) Over(&img.rgba[(static_cast<size_t>(ty) * img.width + tx) * 4], color, a / 255.f);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
};

std::filesystem::path TextRenderer::DefaultFontsDir() { return ShareFolder() / "fonts"; }

int TextRenderer::OutlinePixels(float size) {
    // Size 40 gives 3.2, rounded to 3; size 4 gives 0.32, raised to the minimum of 1.
    return std::max(1, static_cast<int>(std::lround(PixelSize(size) * 0.08f)));
}

TextRenderer::TextRenderer(std::filesystem::path latinFont, std::filesystem::path cjkFont) : impl_(new Impl) {
    impl_->paths[0] = std::move(latinFont);
    impl_->paths[1] = std::move(cjkFont);
    if (TTF_Init() != 0) {
        LogUserError("text: SDL_ttf cannot start: ", TTF_GetError());
        return;
    }
    impl_->ttfStarted = true;
    for (int face = 0; face < 2; ++face) {
        std::error_code ec;
        // Only checks that the file exists; Font opens it when a size is first needed. The
        // error_code overload returns false on failure where the other would throw.
        impl_->faceOk[face] = std::filesystem::is_regular_file(impl_->paths[face], ec);
        if (!impl_->faceOk[face]) LogUserError("text: font file missing: ", impl_->paths[face].string());
    }
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : impl_->fonts) TTF_CloseFont(font);
    if (impl_->ttfStarted) TTF_Quit();
}

bool TextRenderer::ok() const { return impl_->ttfStarted && (impl_->faceOk[0] || impl_->faceOk[1]); }

bool TextRenderer::HasGlyph(FontFace face, char32_t codePoint) {
    const int f = static_cast<int>(face);
    if (!impl_->ttfStarted || !impl_->faceOk[f]) return false;
    TTF_Font* font = impl_->Font(f, 32, 0);
    // Font() falls back to the other face when this one fails to open: only an answer from this face counts.
    return font && impl_->faceOk[f] && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

Vec2 TextRenderer::Measure(std::string_view utf8, float size) {
    if (!ok()) return Vec2(0.f);
    const int px = PixelSize(size);
    return Vec2(static_cast<float>(impl_->LineWidth(utf8, px)), static_cast<float>(impl_->LineHeight(px)));
}

std::vector<std::string_view> TextRenderer::Lines(std::string_view utf8, const TextStyle& style) {
    const int px = PixelSize(style.size);
    // With no usable face each width is 0, so only "\n" breaks lines. The returned views point
    // into the caller's text, which must outlive them.
    const auto width = [&](std::string_view piece) { return static_cast<float>(impl_->LineWidth(piece, px)); };
    return BreakLines(utf8, style.wrapWidth, width);
}

TextImage TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
    TextImage img;
    if (!ok() || utf8.empty()) return img;
    const int px = PixelSize(style.size);
    const int outline = style.outline ? OutlinePixels(style.size) : 0;
    const std::vector<std::string_view> lines = Lines(utf8, style);
    std::vector<int> widths;
    int maxWidth = 0;
    for (auto line : lines) {
        widths.push_back(impl_->LineWidth(line, px));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int lineHeight = impl_->LineHeight(px);
    const int ascent = impl_->Ascent(px);
    img.lines = static_cast<int>(lines.size());
    img.width = maxWidth + 2 * outline;
    img.height = lineHeight * img.lines + 2 * outline;
    // Text of newlines alone has width 0 without an outline, and gives an empty image.
    if (img.width <= 0 || img.height <= 0) return TextImage{};
    // Transparent pixels carry the fill colour so that filtering at glyph edges does not darken them.
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (size_t p = 0; p < img.rgba.size(); p += 4)
        for (int c = 0; c < 3; ++c) img.rgba[p + c] = ToByte(style.color[c]);

    std::vector<Impl::Run> runs;
    // Each pass covers all lines, so the ring of one line cannot cover the fill of the line above.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {  // outline first, glyphs over it
        for (size_t l = 0; l < lines.size(); ++l) {
            int x = outline;
            // With line widths 100 and 60 and an outline of 3, the second line starts at 3 + 20 =
            // 23 in an image 106 wide.
            if (style.align == TextAlignment::Center) x += (maxWidth - widths[l]) / 2;
            if (style.align == TextAlignment::Right) x += maxWidth - widths[l];
            const int lineTop = outline + static_cast<int>(l) * lineHeight;
            impl_->Runs(lines[l], px, runs);
            for (auto& run : runs) {
                TTF_Font* plain = impl_->Font(run.face, px, 0);
                if (!plain) continue;
                // Lowers a run whose face has a smaller ascent onto the shared baseline: with
                // ascents 30 and 24 it moves down 6.
                const int y = lineTop + ascent - TTF_FontAscent(plain);
                if (pass == 0) {
                    // An outlined rendering has the ring's thickness as an extra margin, so it is
                    // shifted back by that much to centre it on the fill.
                    if (TTF_Font* ring = impl_->Font(run.face, px, outline))
                        impl_->Blit(ring, run.text, style.outlineColor, x - outline, y - outline, img);
                } else {
                    impl_->Blit(plain, run.text, style.color, x, y, img);
                }
                // Both passes advance by the plain width, which keeps rings and fills aligned.
                x += impl_->RunWidth(run, px);
            }
        }
    }
    return img;
}

}  // namespace engine
