/*
 * Holds the fixed table of shield looks and hands out entries by number. ShieldBuilder takes the
 * mesh, the name and the collider from an entry, so a row's position decides which shield of the
 * game data wears it.
 */
#include "game/content/ShieldLook.h"

#include <iterator>

#include "game/content/Palette.h"

namespace {

using engine::ui::Rgb;
namespace pal = palette;

// Short names for the common collider size. Tower and Amethyst give narrower widths of their own,
// and rows that omit the last value, the collider's centre, keep the default from ShieldLook.
constexpr float kW = ShieldLook::kWidth;
constexpr float kD = ShieldLook::kDepth;

// In the order of the game data's shields: the default first, the grandest last.
const ShieldLook kLooks[] = {
    {"Guard", Outline::Round, pal::kNavy, pal::kSteel, pal::kGold, Emblem::Cross, {kW, kW, kD}},
    {"Kite",
     Outline::Kite,
     Rgb(0xC0392B),
     Rgb(0xF4F0E6),
     pal::kGold,
     Emblem::Chevron,
     {kW, 1.42f, kD},
     {0.f, -0.04f, 0.f}},
    {"Oak", Outline::Round, pal::kWood, Rgb(0x5E6670), Rgb(0x3E444C), Emblem::Studs, {kW, kW, kD}},
    {"Tower", Outline::Tower, Rgb(0x2E8B57), pal::kGold, pal::kGold, Emblem::Diamond, {1.08f, 1.48f, kD}},
    {"Amethyst", Outline::Lozenge, Rgb(0x6C3FB5), Rgb(0xDDE3EA), Rgb(0xF4F6F8), Emblem::Star, {1.15f, 1.15f, kD}},
    {"Sun", Outline::Sun, pal::kGold, Rgb(0xFF8A1F), Rgb(0xFF6A00), Emblem::Rays, {kW, kW, kD}},
    {"Crusader",
     Outline::Heater,
     Rgb(0xF7F5EE),
     Rgb(0x8C96A3),
     Rgb(0xD23C3C),
     Emblem::LongCross,
     {kW, 1.16f, kD},
     {0.f, -0.06f, 0.f}},
    {"Wave", Outline::Oval, Rgb(0x1FA3A3), Rgb(0x0E5E6E), Rgb(0xF4FBFF), Emblem::Waves, {kW, 1.43f, kD}},
    {"Blossom", Outline::Flower, Rgb(0xF27BB0), Rgb(0xFFFFFF), Rgb(0xFFD23F), Emblem::Blossom, {kW, kW, kD}},
    {"Leaf", Outline::Leaf, Rgb(0x8CD23C), Rgb(0x3E7A22), Rgb(0x3E7A22), Emblem::Vein, {kW, 1.6f, kD}},
    {"Frost", Outline::Hexagon, Rgb(0xA8DDF5), Rgb(0xF4FBFF), Rgb(0xFFFFFF), Emblem::Snowflake, {kW, 1.27f, kD}},
    {"Dragon", Outline::Round, Rgb(0x2B2D33), Rgb(0x9E2236), Rgb(0xFFB020), Emblem::DragonEye, {kW, kW, kD}},
};
// Stops the build when a row is added or removed without changing kCount, on which the wrapping of
// look numbers depends.
static_assert(std::size(kLooks) == ShieldLook::kCount);

}  // namespace

// Numbers past the end start over: 12 gives Guard again and 14 gives Oak.
const ShieldLook& ShieldLook::At(int look) { return kLooks[Wrap(look)]; }
