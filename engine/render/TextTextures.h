#pragma once
// Textures of rendered strings, cached by (text, size, colour, outline, wrap
// width, alignment), so an unchanged label costs one lookup per frame. Entries
// not used for a while are evicted.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextRenderer.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class TextTextures {
public:
    /// Evicts entries unused for this many frames.
    static constexpr long long kKeepFrames = 300;

    TextTextures(TextRenderer& text, bool gpu);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Entry {
        UiPicture picture;  ///< texture and size in pixels (outline margin included)
        int margin = 0;     ///< outline pixels around the glyphs
        long long lastUsed = 0;
    };
    /// The texture for `utf8` in `style`, rendering it on a miss. Empty text gives an empty entry.
    const Entry& Get(std::string_view utf8, const TextStyle& style);
    /// Ends a frame: counts frames and evicts stale entries.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    /// Textures rendered (cache misses) so far.
    long long renders() const { return renders_; }

private:
    struct Key {
        std::string text;
        int size;
        uint32_t color, outlineColor;
        bool outline;
        int wrap;
        int align;
        bool operator==(const Key&) const = default;
    };
    struct KeyView {
        std::string_view text;
        int size;
        uint32_t color, outlineColor;
        bool outline;
        int wrap;
        int align;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const Key& k) const {
            return Mix(k.text, k.size, k.color, k.outlineColor, k.outline, k.wrap, k.align);
        }
        size_t operator()(const KeyView& k) const {
            return Mix(k.text, k.size, k.color, k.outlineColor, k.outline, k.wrap, k.align);
        }
        static size_t Mix(std::string_view t, int s, uint32_t c, uint32_t oc, bool o, int w, int a);
    };
    struct Equal {
        using is_transparent = void;
        static bool Same(std::string_view t, int s, uint32_t c, uint32_t oc, bool o, int w, int a, const Key& k) {
            return t == k.text && s == k.size && c == k.color && oc == k.outlineColor && o == k.outline &&
                   w == k.wrap && a == k.align;
        }
        bool operator()(const Key& a, const Key& b) const { return a == b; }
        bool operator()(const KeyView& v, const Key& k) const {
            return Same(v.text, v.size, v.color, v.outlineColor, v.outline, v.wrap, v.align, k);
        }
        bool operator()(const Key& k, const KeyView& v) const { return (*this)(v, k); }
    };

    TextRenderer& text_;
    bool gpu_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    Entry empty_;
    long long frame_ = 0;
    long long renders_ = 0;
};

}  // namespace engine
