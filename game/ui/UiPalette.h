#pragma once
// The interface's colours and button styles: what the game hands the toolkit (engine/ui takes its colours
// as settings) and paints its screens with.
#include "engine/ui/UiStyle.h"

namespace palette {

using engine::ui::Rgb;

// [SECTION] the interface
inline constexpr engine::Vec4 kWhite = Rgb(0xFFFFFF);
inline constexpr engine::Vec4 kInk = Rgb(0x1B2A41);            ///< dark text on light panels
inline constexpr engine::Vec4 kOutline = Rgb(0x1B2A41, 0.6f);  ///< outline of white text over the 3D view
inline constexpr engine::Vec4 kPanel = Rgb(0xFFFFFF, 0.92f);
inline constexpr engine::Vec4 kDimMask = Rgb(0x000000, 0.6f);
inline constexpr engine::Vec4 kPrimary = Rgb(0x4CD964);
inline constexpr engine::Vec4 kPrimaryEdge = Rgb(0x2E9E46);
inline constexpr engine::Vec4 kSecondary = Rgb(0x3FA9F5);
inline constexpr engine::Vec4 kSecondaryEdge = Rgb(0x1F7FC4);
inline constexpr engine::Vec4 kCoins = Rgb(0xFFC83D);
inline constexpr engine::Vec4 kCoinsEdge = Rgb(0xD99A00);
inline constexpr engine::Vec4 kTrack = Rgb(0x1B2A41, 0.18f);  ///< empty part of bars and switches

/// The toolkit's colours as the game's screens use them.
constexpr engine::ui::UiColors UiColors() {
    return {kWhite, kInk, kOutline, kPanel, kDimMask, kPrimary, kPrimaryEdge, kTrack, kWhite};
}

}  // namespace palette

/// The game's three button looks.
struct GameButtons {
    static engine::ui::ButtonStyle Primary() { return With(palette::kPrimary, palette::kPrimaryEdge); }
    static engine::ui::ButtonStyle Secondary() { return With(palette::kSecondary, palette::kSecondaryEdge); }
    static engine::ui::ButtonStyle Coins() { return With(palette::kCoins, palette::kCoinsEdge); }

private:
    static engine::ui::ButtonStyle With(engine::Vec4 face, engine::Vec4 edge) {
        engine::ui::ButtonStyle s;
        s.face = face;
        s.edge = edge;
        s.text = palette::kWhite;
        return s;
    }
};
