#pragma once
// PNG files decoded on a worker thread while the main thread does something else: the loading screen's
// pictures are decoded beside the window's opening, so that its first frames do not wait for them.
//
//   PngAhead ahead({"assets/Loading/img_logo.png"});  // starts at once
//   ...
//   ahead.Take(file, width, height, pixels, why);     // the result, once the worker is done
//
// The worker is joined before any result is handed out (and at the end), so the main thread never decodes
// at the same time as it: the picture loader is not known to be safe to start on two threads at once.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class PngAhead {
public:
    /// Starts decoding `files` (as LoadPng would, in this order) on a worker thread.
    explicit PngAhead(std::vector<std::string> files);
    /// Waits for the worker: a picture it has begun is finished, the ones after it are left.
    ~PngAhead();
    PngAhead(const PngAhead&) = delete;
    PngAhead& operator=(const PngAhead&) = delete;

    /// Whether `file` was one of those given; then (after the worker is done) the decoded pixels, or false
    /// with `why`, as LoadPng gives them. Each file is handed out once: asked again it is not one of them.
    std::optional<bool> Take(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba,
                             std::string& why);

private:
    struct Decoded {
        bool ok = false;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::string why;
    };
    void Join();

    std::vector<std::string> files_;
    std::unordered_map<std::string, Decoded> decoded_;  // written by the worker alone until it is joined
    std::atomic<bool> stop_{false};                     // set at the end: the pictures not begun are not wanted
    std::thread worker_;
};

}  // namespace engine
