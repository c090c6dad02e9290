#pragma once
// How the autoplay bot plays.
#include <cstdint>

struct BotOptions {
    int levels = -1;              ///< levels to leave behind (won or skipped); -1: every level of the game data
    float reactionSeconds = 0.f;  ///< a projectile is steered for once it has been seen flying this long
    float missChance = 0.f;       ///< the share of projectiles it does not steer for, in [0, 1]
    uint32_t seed = 1;            ///< its own draws (the misses), apart from the game's
};
