/*
 * Moves tightly packed RGBA8 pixels to and from files through SDL surfaces. Both functions free
 * the surfaces they make before returning.
 */
#include "engine/render/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

bool SavePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // Checked before wrapping, as SDL gets only a pointer: 2 x 2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        LogUserError("render: no pixels to save in ", file);
        return false;
    }
    // The surface borrows the vector's memory without copying; freeing it leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogUserError("render: cannot wrap pixels for ", file, ": ", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) LogUserError("render: cannot save ", file, ": ", IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& why) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    // Whatever layout the file had, the converted copy has its bytes in the order R, G, B, A.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        // SDL_image shares SDL's error text, so this covers a failed load and a failed conversion.
        why = IMG_GetError();
        return false;
    }
    width = s->w;
    height = s->h;
    // Rows may be padded: copy them tightly.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch, width * 4,
                    rgba.data() + static_cast<size_t>(y) * width * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace engine
