// The rotated log file: bounded files kept in turn, appended to across runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log/LogFile.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes numbered or oversized lines to a size-limited log in a temporary folder, then reads the
// files back through this helper to see what survived. The tests cover rotation by age, appending
// when the same path is opened again, cutting a line that cannot fit, and refusing a path that is
// a folder.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(LogFile, RotationKeepsABoundedNumberOfBoundedFilesWithTheNewestLines) {
    testsupport::TempFolder folder;
    // Nothing here creates the "logs" folder, so opening the log has to.
    const fs::path file = folder.path() / "logs" / "game.log";
    std::string why;
    auto log = LogFile::Open(file, {.maxBytes = 100, .files = 3}, why);
    ASSERT_NE(log, nullptr) << why;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(log->Append("line " + std::to_string(i), why)) << why;

    // With three files the ages run from 0, the file being written, to 2, so age 3 must never
    // appear.
    EXPECT_FALSE(fs::exists(LogFile::Aged(file, 3))) << "the oldest file goes";
    std::vector<std::string> kept;  // oldest file first
    for (int age = 2; age >= 0; --age) {
        const fs::path aged = LogFile::Aged(file, age);
        ASSERT_TRUE(fs::exists(aged)) << aged;
        EXPECT_LE(fs::file_size(aged), 100u) << aged;
        for (const std::string& line : Lines(aged)) kept.push_back(line);
    }
    // What is kept is the tail of what was written, in order, the last line last.
    ASSERT_GE(kept.size(), 20u);
    const int first = 60 - static_cast<int>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], "line " + std::to_string(first + i));
}

TEST(LogFile, ALaterRunAppendsAndALineLongerThanAFileIsCut) {
    testsupport::TempFolder folder;
    const fs::path file = folder.path() / "game.log";
    std::string why;
    ASSERT_TRUE(LogFile::Open(file, {.maxBytes = 64, .files = 2}, why)->Append("first run", why));
    auto again = LogFile::Open(file, {.maxBytes = 64, .files = 2}, why);
    ASSERT_TRUE(again->Append("second run", why));
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"first run", "second run"}));

    // The two short lines take 21 bytes with their newlines, so this one cannot join them: they
    // move to age 1, and 63 characters plus a newline fill the 64 bytes.
    ASSERT_TRUE(again->Append(std::string(500, 'x'), why));
    EXPECT_EQ(Lines(LogFile::Aged(file, 1)), (std::vector<std::string>{"first run", "second run"}));
    EXPECT_EQ(Lines(file), std::vector<std::string>{std::string(63, 'x')});
    EXPECT_EQ(fs::file_size(file), 64u);
}

TEST(LogFile, AFolderWhereTheFileShouldBeIsRefusedWithItsName) {
    testsupport::TempFolder folder;
    fs::create_directories(folder.path() / "game.log");
    std::string why;
    EXPECT_EQ(LogFile::Open(folder.path() / "game.log", {}, why), nullptr);
    EXPECT_NE(why.find("game.log"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
