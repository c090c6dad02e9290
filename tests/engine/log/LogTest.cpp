// The log's three ways out: the terminal (the user's lines, or all with --verbose), the file in the data
// folder (every line, those from before it was opened too), and the ring the viewer reads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sends lines through the static Log calls and compares what reaches captured stderr, the file on
// disk, read whole by this helper, and the lines kept in memory. Log's state outlives a single
// test, so the fixture clears the kept lines before each one, and afterwards closes the file and
// turns the echo back on.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetEcho(true);
        Log::Clear();
    }
};

TEST_F(LogTest, TheTerminalShowsTheUsersLinesOrEveryLine) {
    struct Case {
        Log::Echo echo;
        const char* printed;
    };
    // Each round logs the same info, warning and user error, so only the echo setting can change
    // what is printed. Info carries no prefix, and its two arguments are joined without a space.
    for (const Case& c : {Case{Log::Echo::User, "error: store: cannot write\n"},
                          Case{Log::Echo::All, "langCodeen\nwarning: no clip\nerror: store: cannot write\n"},
                          Case{Log::Echo::None, ""}}) {
        SCOPED_TRACE(c.printed);
        Log::SetEcho(c.echo);
        ::testing::internal::CaptureStderr();
        LogInfo("langCode", "en");
        LogWarning("no clip");
        LogUserError("store: cannot write");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed);
    }
    const std::vector<LogLine> recent = Log::Recent();
    // Three rounds of three lines make nine, a count that holds only because SetUp emptied the
    // log.
    ASSERT_EQ(recent.size(), 9u) << "every line is kept for the viewer, whatever the terminal shows";
    EXPECT_EQ(recent.back().audience, LogAudience::User);
    EXPECT_EQ(recent.front().audience, LogAudience::Developer);
}

TEST_F(LogTest, LinesFromBeforeTheFileOpensAreWrittenToItFirst) {
    Log::SetEcho(Log::Echo::None);
    LogInfo("written early");
    LogWarning("also early");
    testsupport::TempFolder data;
    ASSERT_TRUE(Log::WriteToFolder(data.path() / "logs", "demo.log"));
    LogInfo("written later");
    EXPECT_EQ(Log::filePath(), data.path() / "logs" / "demo.log");
    // Closing comes before the read, and the line logged next must stay out of the file.
    Log::CloseFile();
    LogInfo("after the file closed");

    const std::string file = Read(data.path() / "logs" / "demo.log");
    const size_t opened = file.find("== log opened "), early = file.find(" written early\n"),
                 warned = file.find(" warning: also early\n"), later = file.find(" written later\n");
    // A failed find gives npos, the largest size_t. Once the last position is known to be real,
    // the rising chain below also proves that the other three were found.
    ASSERT_NE(later, std::string::npos) << file;
    EXPECT_LT(opened, early);
    EXPECT_LT(early, warned);
    EXPECT_LT(warned, later);
    EXPECT_EQ(file.find("after the file closed"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsToldAndTheLogGoesOnInMemory) {
    testsupport::TempFolder data;
    // A regular file takes the folder's name, so the log folder cannot be made. The unnamed stream
    // closes at the end of this statement.
    std::ofstream(data.path() / "logs") << "a file where the folder should be";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Log::WriteToFolder(data.path() / "logs", "demo.log"));
    LogInfo("still kept");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("warning: log: cannot "), std::string::npos) << printed;
    EXPECT_NE(printed.find("kept in memory only"), std::string::npos) << printed;
    // The failure warning is logged before this line, so the newest entry shows that logging
    // carried on after the refusal.
    EXPECT_EQ(Log::Recent().back().text, "still kept");
    EXPECT_TRUE(Log::filePath().empty());
}

}  // namespace
}  // namespace engine
