// Linked into every test program of the game: a random draw with no current world (G::Rng) fails the test
// that makes it, since it would not repeat with the world's seed.
#include "tests/support/DrawsNeedAWorld.h"

#include <gtest/gtest.h>

#include "game/core/G.h"

namespace testsupport {

void FailDrawsWithoutAWorld() {
    G::OnDrawWithoutWorld([] { ADD_FAILURE() << "a random draw (G::Rng) with no current world"; });
}

}  // namespace testsupport

namespace {

struct DrawsNeedAWorld : ::testing::Environment {
    void SetUp() override { testsupport::FailDrawsWithoutAWorld(); }
    void TearDown() override { G::OnDrawWithoutWorld(nullptr); }
};

[[maybe_unused]] const ::testing::Environment* const kInstalled =
    ::testing::AddGlobalTestEnvironment(new DrawsNeedAWorld);

}  // namespace
