#pragma once
// When the spawner makes and sends the projectiles, in seconds (and scene units): the level tool
// (tools/levels/timeline.py) schedules a level's shots from this very file, so keep each value as one
// `inline constexpr float kName = value;` line.
namespace spawn {

/// From a sub-wave's scheduling to its projectiles being made: the first two waves, then the third.
inline constexpr float kCreationDelay = 1.0f;
inline constexpr float kLastWaveCreationDelay = 2.0f;
/// From the third wave's flag to the praise, warning and next wave; from there to the throw.
inline constexpr float kFlagToWarning = 1.0f;
inline constexpr float kWarningToFinish = 1.0f;
/// A projectile starts this much further from the warrior than its data distance.
inline constexpr float kStartBeyond = 1.5f;

}  // namespace spawn
