#pragma once
// What each shield looks like: its outline, colours and emblem, one entry per look (assets/looks/wardrobe.json,
// "shields"; the collider is the shield's in flight and on his arm). The shield at position i
// of the game data wears look i (modulo kCount); ShieldParts turns a look into its mesh. Every look has a
// face colour of its own and most an outline of their own, so that the shop's icons tell them apart at a
// glance; all are about as wide, so that each covers the same arc of the sweep.
#include <string>
#include <utility>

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

    std::string name;
    Outline outline = Outline::Round;
    engine::Vec4 face{1.f}, rim{1.f}, emblem{1.f};
    Emblem mark = Emblem::Cross;
    engine::Vec3 collider{1.f};  ///< full size; depth along z
    engine::Vec3 colliderCentre{0.f};

    /// The fields of a look file; a centre left out is the shield's own.
    template <class V>
    void Visit(V& v);
};

inline constexpr std::pair<const char*, Outline> kOutlineNames[] = {
    {"Round", Outline::Round},   {"Kite", Outline::Kite},     {"Tower", Outline::Tower}, {"Lozenge", Outline::Lozenge},
    {"Sun", Outline::Sun},       {"Heater", Outline::Heater}, {"Oval", Outline::Oval},   {"Hexagon", Outline::Hexagon},
    {"Flower", Outline::Flower}, {"Leaf", Outline::Leaf}};
inline constexpr std::pair<const char*, Emblem> kEmblemNames[] = {
    {"Cross", Emblem::Cross},         {"Chevron", Emblem::Chevron}, {"Studs", Emblem::Studs},
    {"Diamond", Emblem::Diamond},     {"Star", Emblem::Star},       {"Rays", Emblem::Rays},
    {"LongCross", Emblem::LongCross}, {"Waves", Emblem::Waves},     {"Snowflake", Emblem::Snowflake},
    {"Blossom", Emblem::Blossom},     {"Vein", Emblem::Vein},       {"DragonEye", Emblem::DragonEye}};

template <class V>
void ShieldLook::Visit(V& v) {
    v("name", name);
    v.Named("outline", outline, kOutlineNames);
    v("face", face);
    v("rim", rim);
    v("emblem", emblem);
    v.Named("mark", mark, kEmblemNames);
    v("collider", collider);
    v.Optional("colliderCentre", colliderCentre);
}
