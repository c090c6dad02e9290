#pragma once
// What each shield looks like: its outline, colours and emblem, one entry per look. The shield at position i
// of the game data wears look i (modulo kCount); ShieldParts turns a look into its mesh. Every look has a
// face colour of its own and most an outline of their own, so that the shop's icons tell them apart at a
// glance; all are about as wide, so that each covers the same arc of the sweep.
#include "engine/math/Math.h"

enum class Outline { Round, Kite, Tower, Lozenge, Sun, Heater, Oval, Hexagon, Flower, Leaf };
enum class Emblem { Cross, Chevron, Studs, Diamond, Star, Rays, LongCross, Waves, Snowflake, Blossom, Vein, DragonEye };

struct ShieldLook {
    static constexpr int kCount = 12;
    static constexpr float kWidth = 1.1f;  ///< across the rim
    static constexpr float kDepth = 0.12f;
    /// The look `look` wears, wrapped into 0..kCount-1.
    static const ShieldLook& At(int look);
    static int Wrap(int look) { return ((look % kCount) + kCount) % kCount; }

    const char* name;
    Outline outline;
    engine::Vec4 face, rim, emblem;
    Emblem mark;
    engine::Vec3 collider;  ///< full size; depth along z
    engine::Vec3 colliderCentre{0.f};
};
