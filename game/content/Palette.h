#pragma once
// The colours of the game's world, in one place so that every builder paints from the same box; the
// interface's own colours (panels, buttons, ink) are in game/ui/UiPalette.h. Look files name them all.
#include <string_view>

#include "engine/ui/UiStyle.h"
#include "game/ui/UiPalette.h"

namespace palette {

using engine::ui::Rgb;

// [SECTION] sky and light
inline constexpr engine::Vec4 kSkyTop = Rgb(0x8FD3FF);
inline constexpr engine::Vec4 kSkyHorizon = Rgb(0xFFF1D0);
inline constexpr engine::Vec4 kSun = Rgb(0xFFF3DC);
inline constexpr engine::Vec4 kSkyLight = Rgb(0x9CC7FF);
inline constexpr engine::Vec4 kHaze = Rgb(0xD8ECF8);  ///< the ground far below, before the fog
inline constexpr engine::Vec4 kCloud = Rgb(0xFFFFFF);

// [SECTION] islands
inline constexpr engine::Vec4 kGrass = Rgb(0x7ED957);  ///< top face, land 0
inline constexpr engine::Vec4 kSand = Rgb(0xF2D49B);   ///< top face, land 1
inline constexpr engine::Vec4 kEarthTop = Rgb(0xA0522D);
inline constexpr engine::Vec4 kEarthLow = Rgb(0x7A4A24);
inline constexpr engine::Vec4 kStone = Rgb(0x9A8F86);
inline constexpr engine::Vec4 kBush = Rgb(0x4FB848);

// [SECTION] figures
inline constexpr engine::Vec4 kSkin = Rgb(0xF1C27D);
inline constexpr engine::Vec4 kEye = Rgb(0x2B2320);
inline constexpr engine::Vec4 kNavy = Rgb(0x2E5AAC);      ///< the warrior's tunic
inline constexpr engine::Vec4 kNavyDark = Rgb(0x1F3C78);  ///< his trousers
inline constexpr engine::Vec4 kGold = Rgb(0xF5C542);      ///< trim, emblems
inline constexpr engine::Vec4 kSteel = Rgb(0xC9D3E0);
inline constexpr engine::Vec4 kLeather = Rgb(0x6B4426);
inline constexpr engine::Vec4 kWood = Rgb(0x9A6332);
inline constexpr engine::Vec4 kCrimson = Rgb(0xD64545);  ///< the squad's tunics
inline constexpr engine::Vec4 kCrimsonDark = Rgb(0x9E2F2F);
inline constexpr engine::Vec4 kHelmetDark = Rgb(0x3B2F2F);
inline constexpr engine::Vec4 kBow = Rgb(0x8A5A2B);
inline constexpr engine::Vec4 kString = Rgb(0xF3E9D2);
inline constexpr engine::Vec4 kPlume = Rgb(0xFF6F61);
inline constexpr engine::Vec4 kFlash = Rgb(0xFFF4B0, 0.85f);  ///< a squad member's hit effect

/// The colour a look file names: a constant above or in the interface's palette without its k, first letter
/// small ("coins", "skyTop"). False for a name there is none of.
bool Named(std::string_view name, engine::Vec4& out);

}  // namespace palette
