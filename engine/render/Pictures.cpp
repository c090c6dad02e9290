/*
 * Turns PNG files and raw RGBA pixels into OpenGL textures and keeps account of which ones must be
 * deleted. Load goes from its cache to Resources::Locate, then through Decode to Upload, and falls
 * back to the white picture when a step fails. FromPixels goes straight to Upload and records the
 * texture in owned_, the list that Update and Release check before they touch a texture. Without a
 * GPU, Upload gives texture 0, so sizes still pass through while no OpenGL call is made.
 */
#include "engine/render/Pictures.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/Png.h"
#include "engine/render/PngAhead.h"
#include "engine/res/Resources.h"

namespace engine {

using namespace gl;

namespace {
constexpr int kMaxSide = 8192;
}

Pictures::Pictures(bool gpu) : gpu_(gpu) {}

Pictures::~Pictures() {
    if (!gpu_) return;
    std::vector<GLuint> all(owned_.begin(), owned_.end());
    // Paths that failed are cached as copies of the white picture, so its texture is skipped here
    // and listed once below.
    for (auto& [path, picture] : loaded_)
        if (picture.texture && picture.texture != white_.texture) all.push_back(picture.texture);
    if (white_.texture) all.push_back(white_.texture);
    if (!all.empty()) glDeleteTextures(static_cast<GLsizei>(all.size()), all.data());
}

unsigned Pictures::Upload(int width, int height, const uint8_t* rgba) {
    if (!gpu_) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Rows are tightly packed: with an alignment of 8, a row of 3 pixels (12 bytes) would be read
    // as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps; with none uploaded the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

UiPicture Pictures::White() {
    // The width tells whether it was made, since the texture stays 0 without a GPU.
    if (white_.width == 0) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = {Upload(1, 1, pixel), 1, 1};
    }
    return white_;
}

bool Pictures::Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& why) {
    // An empty result means the file was not decoded ahead; a false inside it is a failed decode,
    // which is not tried again.
    if (ahead_)
        if (const std::optional<bool> taken = ahead_->Take(file, width, height, rgba, why)) return *taken;
    return LoadPng(file, width, height, rgba, why);
}

void Pictures::UseDecodedAhead(std::shared_ptr<PngAhead> ahead) { ahead_ = std::move(ahead); }

UiPicture Pictures::Load(const Resources* resources, std::string_view path) {
    const std::string key(path);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    UiPicture picture = White();
    std::optional<std::filesystem::path> file;
    if (!resources) {
        LogError("render: picture ", key, " asked for without resources");
    } else {
        file = resources->Locate(path, {".png"});  // logs a missing path itself, once
    }
    if (file) {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        if (std::string why; !Decode(file->string(), width, height, pixels, why))
            LogError("render: picture ", key, " cannot be read: ", why);
        else
            picture = {Upload(width, height, pixels.data()), width, height};
    }
    // Failures are cached too, so a bad file is neither read nor logged again.
    loaded_[key] = picture;
    return picture;
}

UiPicture Pictures::FromPixels(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) {
        LogError("render: picture from pixels with a bad size ", width, " x ", height);
        return White();
    }
    UiPicture picture{Upload(width, height, rgba), width, height};
    // Texture 0 stays out of the list, so pictures without a texture never match in Update or
    // Release.
    if (picture.texture) owned_.push_back(picture.texture);
    return picture;
}

bool Pictures::Update(const UiPicture& picture, const uint8_t* rgba) {
    if (!gpu_ || !rgba || std::find(owned_.begin(), owned_.end(), picture.texture) == owned_.end()) return false;
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void Pictures::Release(const UiPicture& picture) {
    auto it = std::find(owned_.begin(), owned_.end(), picture.texture);
    if (it == owned_.end()) return;
    // Other copies of the picture still hold this texture name and must not be drawn any more.
    if (gpu_) glDeleteTextures(1, &picture.texture);
    owned_.erase(it);
}

}  // namespace engine
