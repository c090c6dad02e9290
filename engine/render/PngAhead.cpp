/*
 * Decodes a list of files in order on one worker thread and hands each result over once. Take
 * joins the worker before looking into decoded_, which is why the map needs no lock.
 */
#include "engine/render/PngAhead.h"

#include "engine/render/Png.h"

namespace engine {

PngAhead::PngAhead(std::vector<std::string> files) : files_(std::move(files)) {
    worker_ = std::thread([this] {
        for (const std::string& file : files_) {
            if (stop_) return;
            Decoded d;
            d.ok = LoadPng(file, d.width, d.height, d.rgba, d.why);
            decoded_[file] = std::move(d);
        }
    });
}

PngAhead::~PngAhead() {
    // Set before joining, so that the worker stops at the next file instead of finishing the list.
    stop_ = true;
    Join();
}

void PngAhead::Join() {
    if (worker_.joinable()) worker_.join();
}

std::optional<bool> PngAhead::Take(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba,
                                   std::string& why) {
    Join();
    auto it = decoded_.find(file);
    if (it == decoded_.end()) return std::nullopt;
    Decoded& d = it->second;
    const bool ok = d.ok;
    width = d.width;
    height = d.height;
    rgba = std::move(d.rgba);
    why = std::move(d.why);
    decoded_.erase(it);
    return ok;
}

}  // namespace engine
