/*
 * Finds a palette colour by its text name, walking a constant table of name and colour pairs from
 * front to back.
 */
#include "game/content/Palette.h"

#include <utility>

namespace palette {

// The match is exact and case-sensitive: "skyTop" is found, "SkyTop" is not. On a miss out keeps
// its old value, so a caller may fill it with a fallback first.
bool Named(std::string_view name, engine::Vec4& out) {
    // Nothing derives these names from the constants: a new palette colour stays unknown here
    // until it gets its own row.
    static constexpr std::pair<std::string_view, engine::Vec4> kNames[] = {
        {"skyTop", kSkyTop},
        {"skyHorizon", kSkyHorizon},
        {"sun", kSun},
        {"skyLight", kSkyLight},
        {"haze", kHaze},
        {"cloud", kCloud},
        {"grass", kGrass},
        {"sand", kSand},
        {"earthTop", kEarthTop},
        {"earthLow", kEarthLow},
        {"stone", kStone},
        {"bush", kBush},
        {"skin", kSkin},
        {"eye", kEye},
        {"navy", kNavy},
        {"navyDark", kNavyDark},
        {"gold", kGold},
        {"steel", kSteel},
        {"leather", kLeather},
        {"wood", kWood},
        {"crimson", kCrimson},
        {"crimsonDark", kCrimsonDark},
        {"helmetDark", kHelmetDark},
        {"bow", kBow},
        {"string", kString},
        {"plume", kPlume},
        {"flash", kFlash},
        {"white", kWhite},
        {"ink", kInk},
        {"outline", kOutline},
        {"panel", kPanel},
        {"dimMask", kDimMask},
        {"primary", kPrimary},
        {"primaryEdge", kPrimaryEdge},
        {"secondary", kSecondary},
        {"secondaryEdge", kSecondaryEdge},
        {"coins", kCoins},
        {"coinsEdge", kCoinsEdge},
        {"track", kTrack},
    };
    for (const auto& [n, colour] : kNames)
        if (n == name) {
            out = colour;
            return true;
        }
    return false;
}

}  // namespace palette
