/*
 * Recognises CPU renderers by name, picks a sample count from that, and stores a player's explicit
 * count as a small text file. ChooseSamples touches no files: KeptSampleChoice returns the same
 * kind of optional that it takes, so a count read from disk can be handed straight in.
 * SampleChoiceValid guards both of those, so an unsupported number never overrides the renderer's
 * answer.
 */
#include "engine/platform/Antialiasing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Renderer names (lower case) of the renderers that rasterise on the CPU. "software rasterizer" is Mesa's
// classic swrast and Apple's, "basic render driver" Windows' WARP, "gdi generic" its oldest fallback.
constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe",       "swrast",     "software rasterizer",
                                          "swiftshader", "basic render driver", "gdi generic", "software renderer"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7f can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool SoftwareRenderer(std::string_view renderer) {
    const std::string name = Lower(renderer);
    // A substring match, since drivers add details: "llvmpipe (LLVM 15, 256 bits)" still matches
    // "llvmpipe". An empty name matches nothing and so counts as a GPU.
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

int ChooseSamples(std::string_view renderer, std::optional<int> chosen) {
    // A chosen 0 is a real choice and wins; an unsupported 3 falls through to the renderer.
    if (chosen && SampleChoiceValid(*chosen)) return *chosen;
    return SoftwareRenderer(renderer) ? 0 : kGpuSamples;
}

bool SampleChoiceValid(int samples) {
    return std::find(std::begin(kSampleChoices), std::end(kSampleChoices), samples) != std::end(kSampleChoices);
}

std::optional<int> KeptSampleChoice(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kSampleChoiceFile;
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    int samples = -1;
    // The whole trimmed text must be the number: "4\n" gives 4, while "4x" stops early and an
    // empty file fails to parse.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), samples);
    if (ec != std::errc() || end != s.data() + s.size() || !SampleChoiceValid(samples)) {
        LogWarning("msaa: ", file.string(), " does not hold 0, 2 or 4; the renderer chooses");
        return std::nullopt;
    }
    return samples;
}

bool KeepSampleChoice(const std::filesystem::path& folder, std::optional<int> samples) {
    const std::filesystem::path file = folder / kSampleChoiceFile;
    std::error_code ec;
    if (!samples) {
        // Removing a file that is not there sets no error, so forgetting twice succeeds.
        std::filesystem::remove(file, ec);
        if (ec) LogWarning("msaa: cannot forget the kept choice (", file.string(), "): ", ec.message());
        return !ec;
    }
    // Written aside and moved over, so that a run killed meanwhile leaves the old choice or the new one.
    const std::filesystem::path aside = folder / (std::string(kSampleChoiceFile) + ".new");
    {
        std::ofstream out(aside, std::ios::trunc);
        out << *samples << "\n";
        // Flushing here brings out a failed open or write before the old file is replaced.
        if (!out.flush()) {
            LogWarning("msaa: cannot keep the choice in ", file.string());
            return false;
        }
    }
    std::filesystem::rename(aside, file, ec);
    if (ec) LogWarning("msaa: cannot keep the choice in ", file.string(), ": ", ec.message());
    return !ec;
}

}  // namespace engine
