// Reading a text file is bounded: only regular files, never more than the limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/res/TextFile.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Links are judged by what they point to: link.json reads like small.json, while zero-link is
// refused like /dev/zero.
TEST(TextFile, OnlyRegularFilesWithinTheLimitAreRead) {
    testsupport::TempFolder folder;
    const fs::path base = folder.path();
    // Each temporary stream closes at the end of its statement, so the content is written out
    // before ReadTextFile runs.
    std::ofstream(base / "small.json") << "{\"a\": 1}";
    // The limit passed below is 100, so this file must still be read in full and the one with 101
    // bytes refused.
    std::ofstream(base / "exact.txt") << std::string(100, 'x');
    std::ofstream(base / "over.txt") << std::string(101, 'x');
    // Nothing is written, but opening the stream creates the file; the result must be an empty
    // string, not nullopt.
    std::ofstream(base / "empty.txt");
    fs::create_directory(base / "folder");
    ASSERT_EQ(mkfifo((base / "fifo").c_str(), 0600), 0);
    fs::create_symlink(base / "small.json", base / "link.json");
    fs::create_symlink("/dev/zero", base / "zero-link");
    struct Case {
        fs::path file;
        std::optional<std::string> text;
        std::string why;  // the end of the reason
    };
    const Case cases[] = {
        {base / "small.json", "{\"a\": 1}", ""},
        {base / "exact.txt", std::string(100, 'x'), ""},
        {base / "empty.txt", "", ""},
        {base / "link.json", "{\"a\": 1}", ""},
        {base / "over.txt", std::nullopt, ": larger than 100 bytes (101 bytes)"},
        {"/dev/zero", std::nullopt, ": not a regular file"},
        {base / "zero-link", std::nullopt, ": not a regular file"},
        {base / "fifo", std::nullopt, ": not a regular file"},  // would wait for a writer if opened
        {base / "folder", std::nullopt, ": not a regular file"},
        {base / "absent", std::nullopt, ": cannot be read (no such file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        EXPECT_EQ(ReadTextFile(c.file, why, 100), c.text);
        // Readable cases carry an empty reason and end here.
        if (c.why.empty()) continue;
        // With a shorter message the unsigned subtraction below would wrap around and substr would
        // throw, so the test stops first.
        ASSERT_GE(why.size(), c.why.size()) << why;
        EXPECT_EQ(why.substr(why.size() - c.why.size()), c.why);
        // rfind with position 0 can match only at the very start, so the message must begin with
        // the path.
        EXPECT_EQ(why.rfind(c.file.string(), 0), 0u) << "names the file: " << why;
    }
}

TEST(TextFile, TheDefaultLimitIsSixteenMebibytes) {
    testsupport::TempFolder folder;
    fs::path file = folder.path() / "huge.json";
    // One byte over the limit; the resize further down cuts exactly that byte, and the same file
    // must then be read.
    std::ofstream(file) << std::string(kTextFileLimit + 1, ' ');
    std::string why;
    EXPECT_EQ(ReadTextFile(file, why), std::nullopt);
    EXPECT_NE(why.find("larger than 16 MiB"), std::string::npos) << why;
    fs::resize_file(file, kTextFileLimit);
    EXPECT_EQ(ReadTextFile(file, why)->size(), kTextFileLimit);
}

}  // namespace
}  // namespace engine
