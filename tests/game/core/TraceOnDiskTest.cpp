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
        traced(key, value);
        ++commits;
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
