#pragma once
// Pictures for the interface and for materials: PNG files found by resource
// path, and pictures made from RGBA pixels in code. Without a GPU (headless)
// pictures keep their sizes but have no texture. A missing picture is logged
// once and drawn as a 1 x 1 white picture, so a screen never breaks over it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace engine {

class PngAhead;
class Resources;

class Pictures {
public:
    /// gpu: an OpenGL context is current and stays current for this object's life.
    explicit Pictures(bool gpu);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    /// Files `ahead` decodes are taken from it when first loaded, not decoded again.
    void UseDecodedAhead(std::shared_ptr<PngAhead> ahead);
    /// The picture at a resource path (".png" added); loaded once, then cached. Missing: logged, white.
    UiPicture Load(const Resources* resources, std::string_view path);
    /// A picture of `width` x `height` RGBA8 pixels, straight alpha, top row first. Bad sizes: white.
    UiPicture FromPixels(int width, int height, const uint8_t* rgba);
    /// Frees a picture made by FromPixels (pictures from Load stay cached).
    void Release(const UiPicture& picture);
    /// The 1 x 1 white picture.
    UiPicture White();
    /// Replaces the pixels of a picture made by FromPixels (same size); false when it is not one.
    bool Update(const UiPicture& picture, const uint8_t* rgba);

private:
    unsigned Upload(int width, int height, const uint8_t* rgba);
    /// The file's pixels: those decoded ahead, else decoded now.
    bool Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& why);

    bool gpu_;
    UiPicture white_;
    std::unordered_map<std::string, UiPicture> loaded_;
    std::vector<unsigned> owned_;  // textures made by FromPixels
    std::shared_ptr<PngAhead> ahead_;
};

}  // namespace engine
