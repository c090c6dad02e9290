// The shared helpers: number and time formatting, the random guess and element, clearing a container,
// logging an array.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/core/G.h"
#include "tests/support/DrawsNeedAWorld.h"

// Each unit takes over just above its threshold, not at it: 1000 stays whole and 1001 becomes
// 1.0K, while 1000000 still reads 1000.0K. The tenth is rounded, so 1050 gives 1.1K, and the
// negative cases come out unshortened.
TEST(G, FormatNumShortensCoinCountsAboveAThousand) {
    struct Case {
        int num;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1000"},
                          {1001, "1.0K"},
                          {1500, "1.5K"},
                          {1050, "1.1K"},
                          {1000000, "1000.0K"},
                          {1000001, "1.0M"},
                          {2500000, "2.5M"},
                          {1000000000, "1000.0M"},
                          {1000000001, "1.0B"},
                          {2147483647, "2.1B"},
                          {-5, "-5"},
                          {-20000, "-20000"}};
    for (const Case& c : cases) EXPECT_EQ(G::FormatNum(c.num), c.text) << c.num;
}

// Minutes do not roll over into hours, and two digits are a minimum width: 6001 s is 100 * 60 + 1
// and prints 100:01.
TEST(G, FormatTimeGivesTwoDigitMinutesAndSeconds) {
    EXPECT_EQ(G::FormatTime(125), "02:05");
    EXPECT_EQ(G::FormatTime(3600), "60:00");
    EXPECT_EQ(G::FormatTime(0), "00:00");
    EXPECT_EQ(G::FormatTime(6001), "100:01");
}

TEST(G, GuessAndRandomElementDrawFromTheWorldsSeededSource) {
    engine::World w;
    w.random().Seed(7);
    int heads = 0;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(G::Guess(0.f));
        EXPECT_TRUE(G::Guess(1.f));
        heads += G::Guess(0.5f);
    }
    // For 1000 even draws the expected count is 500 with a deviation of about 16, so 400 to 600 is
    // a wide band, and the fixed seed repeats the same draws on every run.
    EXPECT_GT(heads, 400);
    EXPECT_LT(heads, 600);
    EXPECT_EQ(G::RandomElement(std::vector<int>{42}), 42);

    w.random().Seed(7);
    std::vector<int> first, second;
    for (int i = 0; i < 20; ++i) first.push_back(G::RandomElement(std::vector<int>{1, 2, 3, 4}));
    w.random().Seed(7);
    for (int i = 0; i < 20; ++i) second.push_back(G::RandomElement(std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(first, second) << "a seeded run replays its draws";

    engine::Log::SetEcho(false);
    // Compared as a difference, because lines logged earlier in the process may already be
    // counted.
    long long before = engine::Log::count();
    EXPECT_EQ(G::RandomElement(std::vector<std::string>{}), "") << "an empty array gives a default, never a crash";
    EXPECT_EQ(engine::Log::count(), before + 1);
}

TEST(G, ADrawWithNoWorldFailsTheTestAndInTheProgramIsSaidOnceAndDrawnFromAFixedSeed) {
    ASSERT_EQ(engine::World::current(), nullptr);
    EXPECT_NONFATAL_FAILURE(G::Rng(), "no current world");

    // The hook outlives this test: it is cleared here so that a draw takes the fallback source
    // instead of failing the test, and the last line sets it again for the tests that follow.
    G::OnDrawWithoutWorld(nullptr);  // as in the program
    engine::Log::SetEcho(false);
    const long long before = engine::Log::count();
    // A second generator with the same seed supplies the expected sequence, which also ties each
    // RandomIndex(1000) to one Range(0, 1000) draw.
    engine::Random fixed(G::FALLBACK_SEED);
    std::vector<int> drawn, expected;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(G::RandomIndex(1000));
        expected.push_back(fixed.Range(0, 1000));
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(engine::Log::count(), before + 1) << "one line however many draws";
    EXPECT_NE(engine::Log::Recent().back().text.find("no current world"), std::string::npos);
    testsupport::FailDrawsWithoutAWorld();
}

TEST(G, DebugArrayLogsOneLine) {
    engine::Log::SetEcho(false);
    auto last = [] { return engine::Log::Recent().back().text; };
    G::DebugArray(std::vector<int>{1, 2, 3}, "a");
    EXPECT_EQ(last(), "a: [ 1 2 3 ]");
    G::DebugArray(std::vector<int>{}, "x");
    EXPECT_EQ(last(), "x: [ ]");
    G::DebugArray(std::vector<std::string>{});
    EXPECT_EQ(last(), "[ ]");
}

TEST(G, CleanContentContainerDestroysTheChildrenOnly) {
    engine::World w;
    engine::Node* box = w.CreateNode("box");
    w.CreateNode("a", box);
    w.CreateNode("b", box)->SetActive(false);
    G::CleanContentContainer(box);
    // Destroyed nodes leave when a frame runs, so the children are counted only after one. The
    // second child is inactive, so clearing must not skip hidden nodes.
    w.Frame(0.02f);
    EXPECT_EQ(box->childCount(), 0);
    EXPECT_FALSE(box->destroyed());
}
