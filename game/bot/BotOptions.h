#pragma once
// How the autoplay bot plays.
#include <cstdint>

struct BotOptions {
    /// A quick thumb's slide across a phone held upright: screen pixels a second at 1080 wide.
    static constexpr float kThumbSpeed = 2000.f;
    /// Where a quick slide of a thumb ends: off its aim by this share of its length (one standard deviation).
    static constexpr float kThumbSpread = 0.08f;
    /// How a person's reaction time varies from arrow to arrow: the spread of its logarithm.
    static constexpr float kReactionSpread = 0.18f;

    int levels = -1;              ///< levels to leave behind (won or skipped); -1: every level of the game data
    float reactionSeconds = 0.f;  ///< a projectile is steered for once it has been seen flying (in view) this long
    /// The reaction to each projectile is reactionSeconds times e^(reactionSpread x its reaction draw): a
    /// person's median time, quicker or slower from one arrow to the next.
    float reactionSpread = 0.f;
    float missChance = 0.f;  ///< the share of projectiles it does not steer for, in [0, 1]
    /// The steering finger's top speed, screen pixels a second at 1080 wide (scaled to the screen's width);
    /// 0: it is where it aims at once.
    float fingerSpeed = 0.f;
    /// Where a steering slide ends: off its aim by this share of the slide's length (one standard deviation).
    float aimSpread = 0.f;
    uint32_t seed = 1;  ///< its own draws (the misses, the aims' errors), apart from the game's

    /// Plays like a person whose reactions take `seconds` (the median): with a reaction time the reactions
    /// vary and the finger is a thumb (its speed and its spread); without one the bot is the ideal player,
    /// who reacts at once and whose finger jumps to its aim.
    void ReactLikeAPerson(float seconds) {
        reactionSeconds = seconds;
        reactionSpread = seconds > 0.f ? kReactionSpread : 0.f;
        fingerSpeed = seconds > 0.f ? kThumbSpeed : 0.f;
        aimSpread = seconds > 0.f ? kThumbSpread : 0.f;
    }
};
