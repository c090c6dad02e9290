#pragma once
// A screenshot read back as RGB rows, top row first, with counts of the pixels that pass a test.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace screenshot {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    bool Load(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return false;
        width = rgba->w;
        height = rgba->h;
        pixels.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                pixels[size_t(y) * width + x] = {p[0], p[1], p[2]};
            }
        SDL_FreeSurface(rgba);
        return true;
    }
    Rgb At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    /// How many pixels of the box (top-left x0, y0, exclusive x1, y1) pass the test.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
};

}  // namespace screenshot
