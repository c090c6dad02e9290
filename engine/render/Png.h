#pragma once
// RGBA pixels to and from PNG files (screenshots, test output, checks of generated pictures).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Saves `width` x `height` RGBA8 pixels (top row first) as a PNG; false and a log line on failure.
bool SavePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
/// Reads a PNG (or any picture SDL_image reads) as RGBA8 pixels, top row first; false with `why` set when it
/// cannot.
bool LoadPng(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& why);

}  // namespace engine
