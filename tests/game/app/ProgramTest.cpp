// The program itself, run as a player's machine would: headless with a trace, and the data check.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Scratch {
public:
    Scratch() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("bulwark-program-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Runs the program with `args`, output to `log`; the exit code. With `limit` seconds, a program that has not
// ended by then is stopped (exit code 124), so that a hang fails the test instead of stalling it.
int RunProgram(const std::string& args, const fs::path& log, int limit = 0) {
    std::string run = limit > 0 ? "timeout " + std::to_string(limit) + " '" : "'";
    std::string command = run + BULWARK_EXE + "' " + args + " >'" + log.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Program, HeadlessRunTracesPrepareOnThePlaySceneFirstFrame) {
    Scratch s;
    fs::path trace = s / "out.jsonl";
    ASSERT_EQ(RunProgram(
                  "--headless --frames 120 --trace '" + trace.string() + "' --data-dir '" + (s / "data").string() + "'",
                  s / "log.txt"),
              0)
        << Read(s / "log.txt");
    std::ifstream in(trace);
    std::vector<nlohmann::json> phases;
    long long lastFrame = 0;
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        ASSERT_TRUE(e.contains("frame") && e.contains("time") && e.contains("realtime")) << line;
        lastFrame = e["frame"];
        if (e["event"] == "phase") phases.push_back(e);
    }
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases[0]["phase"], "Prepare");
    EXPECT_EQ(phases[0]["frame"], 2);  // frame 1 is the start-up scene's
    EXPECT_LE(lastFrame, 120);
}

// The game plays without saving when its store cannot open (here a folder stands where the file should be),
// and says so once.
TEST(Program, AStoreThatCannotOpenDoesNotStopThePlay) {
    Scratch s;
    fs::create_directories(s / "data" / "store.db" / "inside");
    ASSERT_EQ(RunProgram("--headless --frames 30 --data-dir '" + (s / "data").string() + "'", s / "log.txt"), 0)
        << Read(s / "log.txt");
    std::string log = Read(s / "log.txt");
    size_t said = log.find("without saving");
    ASSERT_NE(said, std::string::npos) << log;
    EXPECT_EQ(log.find("without saving", said + 1), std::string::npos) << "said once: " << log;
}

TEST(Program, ValidateAcceptsThePackagedDataAndCountsProblems) {
    Scratch s;
    EXPECT_EQ(RunProgram(std::string("--validate '") + BULWARK_ASSETS_DIR + "/game_data.json'", s / "ok.txt"), 0);
    EXPECT_NE(Read(s / "ok.txt").find("no problems"), std::string::npos);

    nlohmann::json data = nlohmann::json::parse(Read(fs::path(BULWARK_ASSETS_DIR) / "game_data.json"));
    data["levels"][1]["waves"][0] = 17;
    std::ofstream(s / "broken.json") << data.dump();
    EXPECT_EQ(RunProgram("--validate '" + (s / "broken.json").string() + "'", s / "broken.txt"), 1);
    EXPECT_NE(Read(s / "broken.txt").find("levels[1].waves[0]: wave 17 does not exist"), std::string::npos);
    EXPECT_EQ(RunProgram("--validate /dev/zero", s / "zero.txt", 60), 1);
    EXPECT_NE(Read(s / "zero.txt").find("/dev/zero: not a regular file"), std::string::npos) << Read(s / "zero.txt");
}

TEST(Program, MissingOrUnparsableGameDataStopsTheProgram) {
    Scratch s;
    std::ofstream(s / "bad.json") << "{\"levels\": [";
    ASSERT_EQ(mkfifo((s / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string file;
        const char* says;
    };
    // A device never ends and a FIFO waits for a writer: both are refused before they are opened.
    for (const Case& c :
         {Case{(s / "absent.json").string(), "cannot read the file"}, Case{(s / "bad.json").string(), "does not parse"},
          Case{"/dev/zero", "/dev/zero: not a regular file"},
          Case{(s / "fifo").string(), "fifo: not a regular file"}}) {
        SCOPED_TRACE(c.file);
        fs::path log = s / "run.txt";
        EXPECT_NE(RunProgram("--headless --frames 5 --data '" + c.file + "' --data-dir '" + (s / "data").string() + "'",
                             log, 60),
                  0);
        EXPECT_NE(Read(log).find(c.says), std::string::npos) << Read(log);
    }
}

TEST(Program, FlagsThatCannotWorkAreRefused) {
    Scratch s;
    for (const char* args : {"--validate ''", "--data '' --headless --frames 1", "--headless --screenshot x.png",
                             "--frames", "--dt 0", "--bogus"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(RunProgram(args, s / "log.txt"), 2) << Read(s / "log.txt");
    }
}
