// Every fuzz entry point over its seeds and over the inputs a fuzzer has found (tests/fuzz/found/TARGET/:
// each file there once crashed its target or broke one of its promises). A fault comes back as a crash or
// a sanitizer report of this test in the sanitizer build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
    std::vector<fs::path> shipped;  // files of assets/ the fuzzer starts from too
};
// How a target shows in test names and messages.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EverySeedAndEveryFoundInputRunsThrough) {
    const Target& target = GetParam();
    const fs::path here = BULWARK_FUZZ_DIR;
    std::vector<fs::path> inputs = target.shipped;
    for (const char* kind : {"seeds", "found"})
        for (const fs::path& file : FilesIn(here / kind / target.name)) inputs.push_back(file);
    ASSERT_FALSE(inputs.empty()) << "no inputs for " << target.name;
    fuzz::QuietLog();
    for (const fs::path& file : inputs) {
        SCOPED_TRACE(file.string());
        const std::string bytes = Bytes(file);
        ASSERT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

const fs::path kAssets = BULWARK_ASSETS_DIR;

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzInputs,
    testing::Values(Target{"game_data", fuzz::GameData, {kAssets / "game_data.json"}},
                    Target{"replay", fuzz::Replay, {}},
                    Target{"language_table", fuzz::LanguageTable,
                           {kAssets / "data/languages/en.json", kAssets / "data/languages/cn.json"}},
                    Target{"stored_texts", fuzz::StoredTexts, {}}),
    [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
