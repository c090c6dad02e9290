#include "engine/render/Png.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/log/Log.h"

namespace engine {

bool SavePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        LogUserError("render: no pixels to save in ", file);
        return false;
    }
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

}  // namespace engine
