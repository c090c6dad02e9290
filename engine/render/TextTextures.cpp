/*
 * Looks up a rendered string by its text and rounded style and, on a miss, has the TextRenderer
 * draw it and uploads the pixels as a texture. Get stamps each entry with the current frame, and
 * EndFrame advances that counter and drops entries whose stamp is too old. Without a GPU the
 * entries still carry sizes, but texture stays unset.
 */
#include "engine/render/TextTextures.h"

#include <cmath>
#include <functional>

#include "engine/render/GlApi.h"

namespace engine {

using namespace gl;

namespace {

// Out-of-range channels are clamped first, so none spills into its neighbour: (1, 0.5, 0, 1)
// becomes 0xFF8000FF.
uint32_t Pack(const Vec4& c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.f)); };
    return b(c.x) << 24 | b(c.y) << 16 | b(c.z) << 8 | b(c.w);
}

}  // namespace

// Key and KeyView must hash alike for lookup without a string copy to work, so both go through
// here.
size_t TextTextures::Hash::Mix(std::string_view t, int s, uint32_t c, uint32_t oc, bool o, int w, int a) {
    size_t h = std::hash<std::string_view>{}(t);
    for (uint64_t v : {uint64_t(s), uint64_t(c), uint64_t(oc), uint64_t(o), uint64_t(uint32_t(w)), uint64_t(a)})
        h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextTextures::TextTextures(TextRenderer& text, bool gpu) : text_(text), gpu_(gpu) {}

TextTextures::~TextTextures() {
    if (!gpu_) return;
    // The textures belong to this cache, so the GL context must still be current here.
    for (auto& [key, e] : entries_)
        if (e.picture.texture) glDeleteTextures(1, &e.picture.texture);
}

// The reference stays valid while other entries are added, but EndFrame may erase its entry.
const TextTextures::Entry& TextTextures::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return empty_;
    const KeyView view{utf8,
                       static_cast<int>(std::lround(style.size)),
                       Pack(style.color),
                       style.outline ? Pack(style.outlineColor) : 0u,
                       style.outline,
                       static_cast<int>(std::lround(std::max(style.wrapWidth, 0.f))),
                       static_cast<int>(style.align)};
    if (auto it = entries_.find(view); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    ++renders_;
    const TextImage image = text_.Render(utf8, style);
    Entry e;
    e.lastUsed = frame_;
    e.margin = style.outline ? TextRenderer::OutlinePixels(style.size) : 0;
    e.picture.width = image.width;
    e.picture.height = image.height;
    if (gpu_ && image.width > 0) {
        glGenTextures(1, &e.picture.texture);
        glBindTexture(GL_TEXTURE_2D, e.picture.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    Key key{std::string(utf8), view.size, view.color, view.outlineColor, view.outline, view.wrap, view.align};
    return entries_.emplace(std::move(key), e).first->second;
}

void TextTextures::EndFrame() {
    ++frame_;
    // With sweeps every 30 frames, an entry last used in frame 10 survives the one at 310 (age
    // 300) and goes at 330.
    if (frame_ % 30 != 0) return;  // a sweep now and then is enough: entries live for kKeepFrames
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (gpu_ && it->second.picture.texture) glDeleteTextures(1, &it->second.picture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
