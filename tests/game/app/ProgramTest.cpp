// The program itself, run as a player's machine would: headless with a trace, and the data check.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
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

// Runs the program with `args` (and environment settings `env`, "NAME=value ..."), output to `log`; the exit
// code. With `limit` seconds, a program that has not ended by then is stopped (exit code 124), so that a hang
// fails the test instead of stalling it.
// With `errors`, standard error goes there and standard output alone to `log`.
int RunProgram(const std::string& args, const fs::path& log, int limit, const std::string& env,
               const fs::path& errors = {}) {
    std::string run = limit > 0 ? "timeout " + std::to_string(limit) + " '" : "'";
    std::string command = (env.empty() ? "" : "env " + env + " ") + run + BULWARK_EXE + "' " + args + " >'" +
                          log.string() + "' " + (errors.empty() ? "2>&1" : "2>'" + errors.string() + "'");
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::string& args, const fs::path& log, int limit = 0) { return RunProgram(args, log, limit, ""); }

int RunProgram(const std::string& args, const fs::path& log, const std::string& env) {
    return RunProgram(args, log, 0, env);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A trace's events without their real-time stamps (the one thing two equal runs may differ in).
std::vector<nlohmann::json> TraceOf(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json e = nlohmann::json::parse(line);
        e.erase("realtime");
        // The start-up stamps the wall clock: two runs of one seed differ there, and only there.
        if (e.value("event", "") == "store" && (e["key"] == "first_login_time" || e["key"] == "login_time"))
            e.erase("value");
        out.push_back(e);
    }
    return out;
}

// A hand-written input file: idle, a tap that starts the level, a drag right and back, a rest.
void WriteScript(const fs::path& file) {
    std::ofstream out(file);
    out << R"({"format":"bulwark-input","version":1})"
        << "\n";
    auto frame = [&](const std::string& touch) {
        out << R"({"dt":0.0166666675)" << (touch.empty() ? "" : R"(,"touches":[)" + touch + "]") << "}\n";
    };
    auto touch = [](const char* phase, int x) {
        return std::string(R"({"id":0,"phase":")") + phase + R"(","x":)" + std::to_string(x) + R"(,"y":900})";
    };
    for (int i = 0; i < 30; ++i) frame("");
    frame(touch("began", 540));
    frame(touch("ended", 540));
    for (int i = 0; i < 10; ++i) frame("");
    frame(touch("began", 540));
    for (int k = 1; k <= 40; ++k) frame(touch("moved", 540 + 8 * k));
    for (int k = 1; k <= 60; ++k) frame(touch("moved", 860 - 10 * k));
    frame(touch("ended", 260));
    for (int i = 0; i < 60; ++i) frame("");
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
    data["levels"][1]["waves"][0] = 9017;
    std::ofstream(s / "broken.json") << data.dump();
    EXPECT_EQ(RunProgram("--validate '" + (s / "broken.json").string() + "'", s / "broken.txt"), 1);
    EXPECT_NE(Read(s / "broken.txt").find("levels[1].waves[0]: wave 9017 does not exist"), std::string::npos);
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

TEST(Program, OneSeedGivesTheSameRunAndTheSeedIsTracedFirst) {
    Scratch s;
    for (const char* run : {"a", "b"}) {
        const std::string args = std::string("--headless --frames 200 --seed 4242 --trace '") +
                                 (s / (std::string(run) + ".jsonl")).string() + "' --data-dir '" +
                                 (s / (std::string("data-") + run)).string() + "'";
        ASSERT_EQ(RunProgram(args, s / "log.txt"), 0) << Read(s / "log.txt");
    }
    const std::vector<nlohmann::json> a = TraceOf(s / "a.jsonl"), b = TraceOf(s / "b.jsonl");
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[0], (nlohmann::json{{"event", "run"}, {"frame", 0}, {"time", 0.0}, {"seed", 4242}}));
    EXPECT_EQ(a, b);
}

TEST(Program, RunsWithoutASeedDrawDifferentOnesAndSayWhich) {
    Scratch s;
    std::vector<nlohmann::json> seeds;
    for (const char* run : {"a", "b"}) {
        const fs::path trace = s / (std::string(run) + ".jsonl");
        ASSERT_EQ(RunProgram("--headless --frames 2 --trace '" + trace.string() + "' --data-dir '" +
                                 (s / "data").string() + "'",
                             s / "log.txt"),
                  0)
            << Read(s / "log.txt");
        const std::vector<nlohmann::json> events = TraceOf(trace);
        ASSERT_FALSE(events.empty());
        ASSERT_EQ(events[0]["event"], "run");
        ASSERT_TRUE(events[0]["seed"].is_number_unsigned()) << events[0];
        seeds.push_back(events[0]["seed"]);
    }
    EXPECT_NE(seeds[0], seeds[1]);
}

// A scripted run is recorded, and the recording replayed headless and in a window (the offscreen
// driver) on fresh stores: all three trace the same events, frame for frame.
TEST(Program, ARecordingReplaysTheRunHeadlessOrWindowed) {
    Scratch s;
    WriteScript(s / "script.jsonl");
    ASSERT_EQ(RunProgram("--headless --replay '" + (s / "script.jsonl").string() + "' --record '" +
                             (s / "rec.jsonl").string() + "' --trace '" + (s / "a.jsonl").string() + "' --data-dir '" +
                             (s / "data-a").string() + "'",
                         s / "log-a.txt"),
              0)
        << Read(s / "log-a.txt");
    ASSERT_EQ(RunProgram("--headless --replay '" + (s / "rec.jsonl").string() + "' --trace '" +
                             (s / "b.jsonl").string() + "' --data-dir '" + (s / "data-b").string() + "'",
                         s / "log-b.txt"),
              0)
        << Read(s / "log-b.txt");
    const std::vector<nlohmann::json> a = TraceOf(s / "a.jsonl");
    bool started = false;
    for (const auto& e : a) started |= e["event"] == "phase" && e["phase"] == "Play";
    EXPECT_TRUE(started) << "the script's tap starts the level";
    EXPECT_EQ(TraceOf(s / "b.jsonl"), a);
    EXPECT_NE(Read(s / "log-b.txt").find("replay: 204 of 204 frames played"), std::string::npos)
        << Read(s / "log-b.txt");

    ASSERT_EQ(RunProgram("--replay '" + (s / "rec.jsonl").string() + "' --trace '" + (s / "c.jsonl").string() +
                             "' --data-dir '" + (s / "data-c").string() + "'",
                         s / "log-c.txt", "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Read(s / "log-c.txt");
    // A window adds the line that says what drew it; the game's events are the same.
    std::vector<nlohmann::json> windowed = TraceOf(s / "c.jsonl");
    const auto drawnBy = std::find_if(windowed.begin(), windowed.end(),
                                      [](const nlohmann::json& e) { return e["event"] == "renderer"; });
    ASSERT_NE(drawnBy, windowed.end());
    windowed.erase(drawnBy);
    EXPECT_EQ(windowed, a);
}

TEST(Program, ABadReplayFileStopsTheProgramWithItsLine) {
    Scratch s;
    std::ofstream(s / "bad.jsonl") << R"({"format":"bulwark-input","version":1})"
                                   << "\n"
                                   << R"({"dt":0.02})"
                                   << "\n"
                                   << R"({"dt":0.02,"touches":[{"id":0,"phase":"moved","x":1,"y":2}]})"
                                   << "\n";
    EXPECT_EQ(RunProgram(
                  "--headless --replay '" + (s / "bad.jsonl").string() + "' --data-dir '" + (s / "data").string() + "'",
                  s / "log.txt"),
              1);
    EXPECT_NE(Read(s / "log.txt").find("bad.jsonl:3: touches[0]: finger 0 is not held"), std::string::npos)
        << Read(s / "log.txt");
    // The frames before the bad line are played: it stops the run when it is reached.
    EXPECT_NE(Read(s / "log.txt").find("replay: 1 frame played, then a line that cannot be played stopped the run"),
              std::string::npos)
        << Read(s / "log.txt");
}

// Asking the device for its folder creates it; with --data-dir the player's home is left alone.
TEST(Program, ADataFolderFlagLeavesTheHomeFolderAlone) {
    Scratch s;
    ASSERT_EQ(RunProgram("--headless --frames 2 --data-dir '" + (s / "data").string() + "'", s / "log.txt",
                         "HOME='" + (s / "home").string() + "' XDG_DATA_HOME= BULWARK_DATA_DIR="),
              0)
        << Read(s / "log.txt");
    EXPECT_TRUE(fs::exists(s / "data" / "store.db"));
    EXPECT_FALSE(fs::exists(s / "home"));
}

// Players' files stay where they have always been: by default in the device's folder for the game under the
// user's data home, the log and the lock beside the store; a folder named by BULWARK_DATA_DIR before that.
TEST(Program, PlayersFilesStayWhereTheyHaveAlwaysBeen) {
    Scratch s;
    const std::string home = "HOME='" + (s / "home").string() + "' XDG_DATA_HOME='" + (s / "xdg").string() + "' ";
    ASSERT_EQ(RunProgram("--headless --frames 2", s / "log.txt", home + "BULWARK_DATA_DIR="), 0) << Read(s / "log.txt");
    const fs::path folder = s / "xdg" / "Bulwark" / "Bulwark";
    for (const char* file : {"store.db", "bulwark.lock", "logs/bulwark.log"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    ASSERT_EQ(
        RunProgram("--headless --frames 2", s / "log.txt", home + "BULWARK_DATA_DIR='" + (s / "env").string() + "'"), 0)
        << Read(s / "log.txt");
    EXPECT_TRUE(fs::exists(s / "env" / "store.db"));
}

// The data folder is one copy's at a time: while another copy holds it (here the test, through the folder's
// lock file), a second copy says so in one line and stops before it reads or writes anything.
TEST(Program, ASecondCopyOnOneDataFolderIsRefused) {
    Scratch s;
    fs::create_directories(s / "data");
    const int lock = open((s / "data" / "bulwark.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const int code = RunProgram("--headless --frames 2 --data-dir '" + (s / "data").string() + "'", s / "log.txt");
    const std::string log = Read(s / "log.txt");
    close(lock);
    EXPECT_NE(code, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("another copy"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(s / "data" / "store.db")) << "nothing was opened";
    EXPECT_EQ(RunProgram("--headless --frames 2 --data-dir '" + (s / "data").string() + "'", s / "log.txt"), 0)
        << "the lock goes with its holder";
}

// The autoplay bot wins three levels through to their results and the screens after them, every arrow
// blocked, and closes with its summary line, the one line of the run on the terminal: the game's own
// diagnostic lines are in the log file.
TEST(Program, AutoplayWinsThreeLevelsWithoutADeath) {
    Scratch s;
    const fs::path trace = s / "bot.jsonl";
    ASSERT_EQ(RunProgram("--headless --autoplay 3 --seed 1 --trace '" + trace.string() + "' --data-dir '" +
                             (s / "data").string() + "'",
                         s / "log.txt", 120, "", s / "errors.txt"),
              0)
        << Read(s / "log.txt") << Read(s / "errors.txt");
    EXPECT_EQ(Read(s / "errors.txt"), "");
    int throws = 0, victories = 0, deaths = 0, spawns = 0, blocks = 0;
    for (const nlohmann::json& e : TraceOf(trace)) {
        throws += e["event"] == "phase" && e["phase"] == "ThrowShield";
        victories += e["event"] == "screen" && e["name"] == "result" && e.value("result", "") == "victory";
        deaths += e["event"] == "death";
        spawns += e["event"] == "spawn";
        blocks += e["event"] == "hit" && e["target"] == "shield" && e["block"] == true;
    }
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(victories, 3);
    EXPECT_EQ(deaths, 0);
    EXPECT_GT(spawns, 0);
    EXPECT_EQ(blocks, spawns);
    const std::string printed = Read(s / "log.txt");
    EXPECT_TRUE(
        std::regex_match(printed, std::regex("autoplay: played 3, won 3, deaths 0, coins [0-9]+, frames [0-9]+\n")))
        << printed;
    const std::string log = Read(s / "data" / "logs" / "bulwark.log");
    for (const char* line :
         {"langCode", "Saving first login time:", "Saving login time:", "Haptics::InitVibratorAndroid!", "记录小转盘",
          "抽中第", "sounds: ", "attribution: this build has no developer key",
          "autoplay: played 3 levels: the run ends here"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " in:\n" << log;
    // A bare "False" after each won level (it was not skipped).
    int falses = 0;
    for (size_t at = log.find(" False\n"); at != std::string::npos; at = log.find(" False\n", at + 1)) ++falses;
    EXPECT_EQ(falses, 3) << log;
}

// --verbose shows every line of the log on the terminal, as the file has them.
TEST(Program, VerboseShowsTheWholeLogOnTheTerminal) {
    Scratch s;
    ASSERT_EQ(RunProgram("--headless --frames 30 --verbose --data-dir '" + (s / "data").string() + "'", s / "log.txt",
                         0, "", s / "errors.txt"),
              0)
        << Read(s / "errors.txt");
    EXPECT_EQ(Read(s / "log.txt"), "");
    const std::string errors = Read(s / "errors.txt"), log = Read(s / "data" / "logs" / "bulwark.log");
    for (const char* line : {"langCode", "Saving login time:", "sounds: "}) {
        EXPECT_NE(errors.find(line), std::string::npos) << line << " in:\n" << errors;
        EXPECT_NE(log.find(line), std::string::npos) << line << " in:\n" << log;
    }
}

// Playing in a window: a recorded game, made by the bot in the window of the offscreen driver on a
// two-level game-data file, replayed there from the loading screen's tap through the first level, its
// victory and the unlock panel, to the start of the second level. (To record it again:
//   SDL_VIDEODRIVER=offscreen bulwark --autoplay 1 --seed 7 --dt 0.0333333 --data fixtures/two_levels.json
//       --record fixtures/two_levels_input.jsonl --data-dir SOME_NEW_FOLDER)
TEST(Program, AWindowedGameGoesFromTheLoadingScreenToTheSecondLevel) {
    Scratch s;
    const std::string fixtures = APP_FIXTURES;
    ASSERT_EQ(RunProgram("--replay '" + fixtures + "/two_levels_input.jsonl' --data '" + fixtures +
                             "/two_levels.json' --trace '" + (s / "t.jsonl").string() + "' --data-dir '" +
                             (s / "data").string() + "'",
                         s / "log.txt", 300, "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Read(s / "log.txt");
    std::vector<std::string> road;  // the scenes, the controls pressed, the levels started and won
    for (const nlohmann::json& e : TraceOf(s / "t.jsonl")) {
        if (e["event"] == "scene_load") road.push_back(e["scene"]);
        if (e["event"] == "ui_click") road.push_back("click " + e["node"].get<std::string>());
        if (e["event"] == "analytics" && e["name"] == "qv_game_start") road.push_back(e["value"]);
        if (e["event"] == "screen" && e["name"] == "result" && e["open"] == true)
            road.push_back(e["result"].get<std::string>() + " " + std::to_string(e["level"].get<int>()));
    }
    EXPECT_EQ(road, (std::vector<std::string>{"StartScene", "LoadingScene", "click TapArea", "PlayScene", "Level_1",
                                              "click StartControl", "victory 1", "click ContinueButton",
                                              "click ContinueBtn", "PlayScene", "Level_2"}));
    EXPECT_NE(Read(s / "log.txt").find("replay: 734 of 734 frames played"), std::string::npos) << Read(s / "log.txt");
}

// Without a sound device a windowed start says so in one line, the only line on its terminal: the audio
// library's own complaints (ALSA writes them to the terminal itself) and the game's diagnostic lines stay
// out. A device name no machine has makes every machine soundless here.
TEST(Program, WithoutASoundDeviceTheStartSaysSoOnceAndNothingMore) {
    Scratch s;
    ASSERT_EQ(RunProgram("--frames 5 --skip-loading --data-dir '" + (s / "data").string() + "'", s / "log.txt",
                         "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=bulwark-no-such-device "
                         "ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Read(s / "log.txt");
    const std::string log = Read(s / "log.txt");
    EXPECT_TRUE(std::regex_match(log, std::regex("audio: no sound device, the game plays without sound \\(.*\\)\n")))
        << "one line, and no error: " << log;
    EXPECT_NE(Read(s / "data" / "logs" / "bulwark.log").find("langCode"), std::string::npos);
}

// The back key from an input file reaches the game like the window's: the shop the gallery opens closes.
TEST(Program, TheBackKeyClosesTheOpenPanel) {
    Scratch s;
    {
        std::ofstream out(s / "escape.jsonl");
        out << R"({"format":"bulwark-input","version":1})"
            << "\n";
        for (int i = 0; i < 130; ++i) {
            if (i == 110)
                out << R"({"dt":0.0166666675,"keys":{"down":["Escape"],"held":["Escape"]}})"
                    << "\n";
            else if (i == 111)
                out << R"({"dt":0.0166666675,"keys":{"up":["Escape"]}})"
                    << "\n";
            else
                out << R"({"dt":0.0166666675})"
                    << "\n";
        }
    }
    ASSERT_EQ(RunProgram("--headless --show shop --replay '" + (s / "escape.jsonl").string() + "' --trace '" +
                             (s / "t.jsonl").string() + "' --data-dir '" + (s / "data").string() + "'",
                         s / "log.txt"),
              0)
        << Read(s / "log.txt");
    std::vector<std::string> backs, clicks;
    for (const auto& e : TraceOf(s / "t.jsonl")) {
        if (e["event"] == "back") backs.push_back(e["panel"]);
        if (e["event"] == "ui_click") clicks.push_back(e["node"]);
    }
    EXPECT_EQ(backs, std::vector<std::string>{"shop"});
    EXPECT_EQ(clicks, std::vector<std::string>{"CloseButton"});
}
