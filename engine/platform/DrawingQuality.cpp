#include "engine/platform/DrawingQuality.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool ContainsNoCase(std::string_view text, std::string_view part) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
    // Chromium's and Android's CPU WebGL, Mesa's software drivers, Windows' and macOS's fallbacks.
    static constexpr std::string_view kSoftware[] = {"swiftshader", "llvmpipe", "softpipe",
                                                     "swrast",      "software", "basic render driver"};
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [&](std::string_view name) { return ContainsNoCase(renderer, name); });
}

int MultisampleSamples(std::string_view renderer) { return IsSoftwareRenderer(renderer) ? 0 : 4; }

// A 390 x 844 phone at ratio 3 has 3 million pixels. 1.2 million is its picture at ratio 1.9, which a
// phone's GPU fills without notice; 0.8 million (ratio 1.56) keeps SwiftShader within one refresh of a
// 540 x 960 window's frame on a busy machine, where 1.2 million takes two.
int MaxDrawnPixels(std::string_view renderer) { return IsSoftwareRenderer(renderer) ? 800'000 : 1'200'000; }

}  // namespace engine
