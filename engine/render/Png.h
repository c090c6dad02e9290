#pragma once
// Writing RGBA pixels to a PNG file (screenshots, test output).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Saves `width` x `height` RGBA8 pixels (top row first) as a PNG; false and a log line on failure.
bool SavePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
