#pragma once
// The game's test programs fail a random draw made with no current world (DrawsNeedAWorld.cpp installs this
// before the first test).
namespace testsupport {

/// Makes G::Rng() with no current world fail the running test.
void FailDrawsWithoutAWorld();

}  // namespace testsupport
