// The logging framework: the logger cache and its kinds, the log folder, the line formats and the file
// operations.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "game/log/ConsoleAppender.h"
#include "game/log/ConsoleLogImp.h"
#include "game/log/FileAppender.h"
#include "game/log/FileLogImp.h"
#include "game/log/LogHelper.h"
#include "game/log/LoggingEvent.h"
#include "game/log/MultiLogImpl.h"
#include "game/log/OneLog.h"
#include "tests/game/GameTestKit.h"

namespace fs = std::filesystem;

namespace {

// Exercises logging from the static entry points through loggers and their appenders down to the
// bytes in a file. The tests work on state shared by the whole process: the logger cache, the log
// folder and the engine's own log. The folder test needs the folder still unset when it starts and
// leaves it set, so no earlier code in the same process may set it. Alpha, Beta and Gamma serve
// only as cache keys, so each test decides when a logger is first made.
struct Alpha {};
struct Beta {};
struct Gamma {};

// Years count from 1900 and months from 0, so 121 and 2 give 2021-03. A fixed time lets the
// formats be compared as whole strings.
std::tm At20210304() {
    std::tm t{};
    t.tm_year = 121;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    return t;
}

// A logger kind that records what reaches its appenders, to see the hand-over.
struct Recording : IAppender {
    // Borrowed: it points into the RecordingLog that holds this appender.
    std::vector<std::string>* lines;
    explicit Recording(std::vector<std::string>* l) : lines(l) {}
    void DoAppend(const LoggingEvent& e) override {
        lines->push_back(e.Name() + "|" + LogLevelName(e.Level()) + "|" + e.Message());
    }
};
struct RecordingLog : LogBase {
    std::vector<std::string> lines;
    // InitAppender runs in this body, when lines already exists and the override is in force;
    // called from the base constructor it would not reach the override.
    RecordingLog() : LogBase("rec") { InitAppender(); }
    void InitAppender() override {
        AddAppender(std::make_unique<Recording>(&lines));
        AddAppender(std::make_unique<Recording>(&lines));
    }
};

}  // namespace

TEST(Logging, TheFacadeWritesNothingAndTheCacheKeepsTheFirstKind) {
    engine::Log::SetEcho(false);
    long long before = engine::Log::count();
    ::testing::internal::CaptureStdout();
    OneLog::Debug("a");
    OneLog::Warning("b");
    OneLog::Error("c");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(engine::Log::count(), before);

    EXPECT_EQ(&OneLog::DefaultLog(), &OneLog::DefaultLog());
    EXPECT_NE(dynamic_cast<MultiLogImpl*>(&OneLog::DefaultLog()), nullptr);
    EXPECT_EQ(dynamic_cast<LogBase&>(OneLog::DefaultLog()).name(), "OneLog");

    // The first request for a type fixes the kind: the file and multi requests below get this same
    // console logger back.
    ILog& console = OneLog::GetConsoleLog<Alpha>();
    EXPECT_EQ(&OneLog::GetFileLog<Alpha>(), &console);
    EXPECT_EQ(&OneLog::GetMultiLog<Alpha>(), &console);
    EXPECT_NE(dynamic_cast<ConsoleLogImp*>(&console), nullptr);
    // The name carries the enclosing namespace, so moving or renaming Alpha changes this string.
    EXPECT_EQ(dynamic_cast<LogBase&>(console).name(), "(anonymous namespace)::Alpha");
    EXPECT_NE(&OneLog::GetConsoleLog<Beta>(), &console);
}

TEST(Logging, ALoggerHandsEachMessageToItsAppendersInOrder) {
    RecordingLog log;
    log.Debug("one");
    log.Error("two");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"rec|Debug|one", "rec|Debug|one", "rec|Error|two", "rec|Error|two"}));
}

TEST(Logging, TheLogFolderIsSetOnceAndLoggersMadeBeforeHaveNoFileAppender) {
    engine::Log::SetEcho(false);
    testkit::TempFolder data;
    LogHelper::SetPersistentDataPath(data.path().string());
    EXPECT_EQ(LogHelper::GetLogFolderPath(), data.path().string() + "/Log/");
    // Setting the data path is enough for GetLogFolderPath, but Folder stays empty until Init. The
    // checks below rest on that, hence the ASSERT.
    ASSERT_FALSE(LogHelper::Folder().has_value());
    MultiLogImpl before("before");
    FileLogImp fileBefore("fileBefore");
    EXPECT_EQ(before.appenders().size(), 1u);
    EXPECT_TRUE(fileBefore.appenders().empty());

    LogHelper::Init();
    ASSERT_EQ(LogHelper::Folder(), data.path().string() + "/Log/");
    MultiLogImpl after("after");
    ASSERT_EQ(after.appenders().size(), 2u);
    EXPECT_NE(dynamic_cast<ConsoleAppender*>(after.appenders()[0].get()), nullptr);
    auto* file = dynamic_cast<FileAppender*>(after.appenders()[1].get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->folder(), data.path().string() + "/Log/");
    EXPECT_EQ(FileLogImp("fileAfter").appenders().size(), 1u);
    // Gamma must first be asked for after Init; a logger cached earlier would have kept its single
    // appender.
    EXPECT_EQ(dynamic_cast<LogBase&>(OneLog::GetMultiLog<Gamma>()).appenders().size(), 2u);

    // A second Init logs an error as the newest entry and leaves the folder unchanged.
    LogHelper::Init();
    EXPECT_EQ(engine::Log::Recent().back().text, "LogHelper 多次初化");
    EXPECT_EQ(engine::Log::Recent().back().severity, engine::LogSeverity::Error);
    EXPECT_EQ(LogHelper::Folder(), data.path().string() + "/Log/");
}

TEST(Logging, LineFormats) {
    LoggingEvent event("x", "hello", LogLevel::Warning);
    EXPECT_EQ(ConsoleAppender::RenderLoggingEvent(event, At20210304()), "2021-03-04 05:06:07 hello");
    EXPECT_EQ(FileAppender::RenderLoggingEvent(event, At20210304()), "2021-03-04 05:06:07 [Warning] hello\r\n");
    EXPECT_EQ(FileAppender::RenderLoggingEvent(LoggingEvent("x", "e", LogLevel::Error), At20210304()),
              "2021-03-04 05:06:07 [Error] e\r\n");
    std::string now = ConsoleAppender::RenderLoggingEvent(event);
    // 19 characters of time, a space and the 5 of "hello" make 25. The clock's value varies, so
    // only the length and the separators at 4, 7, 13 and 16 are compared.
    EXPECT_EQ(now.size(), 19u + 1u + 5u);
    EXPECT_EQ(now.substr(4, 1) + now.substr(7, 1) + now.substr(13, 1) + now.substr(16, 1), "--::");
}

TEST(Logging, FileOperationsCreateAndAppendAndTurnFailuresIntoFalse) {
    testkit::TempFolder folder;
    std::string dir = (folder.path() / "a" / "b" / "Log").string();
    EXPECT_TRUE(FileAppender::CreateFolderIfNeed(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(FileAppender::CreateFolderIfNeed(dir));
    std::string file = dir + "/game.log";
    EXPECT_TRUE(FileAppender::CreateFileIfNeed(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(FileAppender::Write2File(file, "一\r\n"));
    // Had this call emptied the file, the first line would be absent from the final comparison.
    EXPECT_TRUE(FileAppender::CreateFileIfNeed(file)) << "an existing file is left as it is";
    EXPECT_TRUE(FileAppender::Write2File(file, "two\r\n"));
    EXPECT_EQ(testkit::ReadFile(file), "一\r\ntwo\r\n");

    // Under a plain file nothing can be made; the failure is printed and answered with false.
    std::string blocked = file + "/inside.log";
    ::testing::internal::CaptureStdout();
    // The parent of this path is a regular file, so opening fails whatever the user's permissions.
    EXPECT_FALSE(FileAppender::Write2File(blocked, "x"));
    EXPECT_FALSE(FileAppender::CreateFileIfNeed(blocked));
    EXPECT_FALSE(FileAppender::CreateFolderIfNeed(file + "/sub"));
    EXPECT_FALSE(FileAppender::CreateFileIfNeed(dir)) << "a folder is not a file";
    // The device exists but is not a regular file, so existence alone does not earn true.
    EXPECT_FALSE(FileAppender::CreateFileIfNeed("/dev/null"));
    // Ends the capture before the text is checked, so that failure messages from the checks below
    // reach the real output.
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("CreateFileIfNeed " + dir + ": exists and is not a file"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Write2File " + blocked), std::string::npos) << printed;
    EXPECT_NE(printed.find("CreateFileIfNeed " + blocked), std::string::npos);
    EXPECT_NE(printed.find("CreateFolderIfNeed"), std::string::npos);
}
