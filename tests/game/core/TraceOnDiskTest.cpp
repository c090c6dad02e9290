// The trace written to a file keeps up with the store: a kill at any moment leaves a trace that holds every
// event up to what the store holds.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/trace/Trace.h"
#include "game/core/GameManager.h"
#include "tests/game/GameTestKit.h"

using testkit::GameWorld;

namespace {

size_t LinesOnDisk(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

// The value the trace on disk last gives `key` as stored (null when it has none).
nlohmann::json LastStoredOnDisk(const std::filesystem::path& file, std::string_view key) {
    std::ifstream in(file);
    nlohmann::json last;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line);
        if (e["event"] == "store" && e["key"] == key) last = e["value"];
    }
    return last;
}

// At each write that reaches the store's file, and at the end of each frame, the trace's file already holds
// every event recorded so far: what led to the write, and the write itself.
TEST(TraceOnDisk, EveryStoreCommitAndFrameEndFindsTheTraceWritten) {
    GameWorld g;
    const std::filesystem::path file = g.folder.path() / "trace.jsonl";
    ASSERT_TRUE(g.world->trace().WriteTo(file.string()));
    g.Boot();
    const auto traced = g.prefs().onWrite;
    int commits = 0;
    g.prefs().onWrite = [&](std::string_view key, const nlohmann::json& value) {
        // The file holds the write now, before anyone hears of it: the trace on disk already says so.
        ++commits;
        ASSERT_EQ(LastStoredOnDisk(file, key), value) << key;
        if (traced) traced(key, value);
        ASSERT_EQ(LinesOnDisk(file), g.world->trace().events().size()) << "at the write of " << key;
    };
    g.Frames(40);
    EXPECT_EQ(LinesOnDisk(file), g.world->trace().events().size()) << "at the end of a frame";
    g.gm()->GameStart();
    g.Frames(100);
    g.gm()->AddMoney(25);
    g.gm()->NextLevel(true);
    g.Frames(3);
    EXPECT_GE(commits, 5);
    EXPECT_EQ(LinesOnDisk(file), g.world->trace().events().size()) << "at the end of a frame";
}

}  // namespace
