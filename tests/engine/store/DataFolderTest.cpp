/*
 * Checks which folder ResolveDataFolder picks and that it creates it. The sources are tried in the
 * order flag, environment variable, platform folder, XDG_DATA_HOME and finally .local/share under
 * HOME. A table of cases drives the main test, and the fixture gives each test an emptied
 * temporary folder that "@" in a case expands to. Two further tests cover relative paths and a
 * platform folder that is passed as a callback.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"
#include "tests/support/TestSupport.h"

using testsupport::ScopedEnv;

namespace engine {
namespace {

namespace fs = std::filesystem;

// The second name is the subfolder added under the shared XDG and HOME locations; a flag, variable
// or platform folder is used as given.
const DataFolderNames kNames{"DEMO_DATA_DIR", "demo"};

// The optional fields tell an unset variable from one set to the empty string. Cases are filled by
// position, so the field order matters.
struct FolderCase {
    const char* name;
    std::string flag;
    std::optional<std::string> dataDir;  // DEMO_DATA_DIR
    std::string platform;
    std::optional<std::string> xdg;  // XDG_DATA_HOME
    std::string expected;            // relative to the temporary folder
};

// GoogleTest finds this by argument type, so it must stay in FolderCase's namespace.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, hence the removal before each.
        base_ = fs::temp_directory_path() / ("bulwark-datafolder-" + std::to_string(getpid()));
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override {
        fs::remove_all(base_);
        Log::SetEcho(true);
    }
    // Placeholder "@" in a case stands for the temporary folder.
    std::string At(const std::string& text) const {
        // "@/env" becomes env inside the temporary folder, while "relative" and the empty string
        // pass through unchanged, so an empty source still counts as not given.
        if (text.empty() || text[0] != '@') return text;
        return base_.string() + text.substr(1);
    }

    fs::path base_;
};

TEST_P(DataFolderTest, PicksTheFirstGivenSourceAndCreatesIt) {
    const FolderCase& c = GetParam();
    // HOME points into the temporary folder so that the last fallback creates its directories
    // there.
    ScopedEnv home("HOME", At("@/home"));
    ScopedEnv dataDir(kNames.variable.c_str(), c.dataDir ? std::optional(At(*c.dataDir)) : std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? std::optional(At(*c.xdg)) : std::nullopt);

    fs::path folder = ResolveDataFolder(At(c.flag), kNames, At(c.platform));
    EXPECT_EQ(folder, fs::path(At(c.expected)));
    // Nothing in the test made this folder, so the resolver must have, including missing parents
    // as in "@/a/b/c".
    EXPECT_TRUE(fs::is_directory(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderTest,
    ::testing::Values(FolderCase{"FlagFirst", "@/flag", "@/env", "@/platform", "@/xdg", "@/flag"},
                      FolderCase{"EnvironmentNext", "", "@/env", "@/platform", "@/xdg", "@/env"},
                      FolderCase{"EmptyEnvironmentIsUnset", "", "", "@/platform", "@/xdg", "@/platform"},
                      FolderCase{"PlatformDefault", "", std::nullopt, "@/platform", "@/xdg", "@/platform"},
                      FolderCase{"XdgDataHome", "", std::nullopt, "", "@/xdg", "@/xdg/demo"},
                      FolderCase{"RelativeXdgIsIgnored", "", std::nullopt, "", "relative",
                                 "@/home/.local/share/demo"},
                      FolderCase{"HomeLast", "", std::nullopt, "", std::nullopt, "@/home/.local/share/demo"},
                      FolderCase{"NestedFlag", "@/a/b/c", std::nullopt, "", std::nullopt, "@/a/b/c"}),
    [](const auto& info) { return std::string(info.param.name); });

// A relative folder is made absolute at once, so a later change of directory does not move the player's files.
TEST_F(DataFolderTest, RelativeFlagBecomesAbsolute) {
    fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so it is changed only around the call.
    fs::current_path(base_);
    fs::path folder = ResolveDataFolder("saves", kNames);
    fs::current_path(before);
    EXPECT_TRUE(folder.is_absolute());
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link. This also needs the folder to exist.
    EXPECT_EQ(fs::canonical(folder), fs::canonical(base_ / "saves"));
}

// Asking the device for its folder creates that folder, so it is asked only when nothing else names one.
TEST_F(DataFolderTest, TheDeviceIsAskedOnlyWhenNothingElseNamesAFolder) {
    struct Case {
        std::string flag;
        std::optional<std::string> dataDir;
        bool asked;
    };
    for (const Case& c : {Case{"@/flag", std::nullopt, false}, Case{"", "@/env", false}, Case{"", "", true},
                          Case{"", std::nullopt, true}}) {
        SCOPED_TRACE(c.flag + " / " + c.dataDir.value_or("(unset)"));
        ScopedEnv dataDir(kNames.variable.c_str(), c.dataDir ? std::optional(At(*c.dataDir)) : std::nullopt);
        bool asked = false;
        fs::path folder = ResolveDataFolder(At(c.flag), kNames, [&] {
            asked = true;
            return At("@/device");
        });
        EXPECT_EQ(asked, c.asked);
        // The variable is dereferenced only when the device was not asked and the flag is empty,
        // which is the "@/env" case alone.
        EXPECT_EQ(folder, fs::path(At(c.asked ? "@/device" : (c.flag.empty() ? *c.dataDir : c.flag))));
    }
}

}  // namespace
}  // namespace engine
