#pragma once
// Where combat_showcase stands every outfit and shield, shared with the test that reads its pictures back.
//
// --wardrobe: the outfits in rows of kColumns, each twice side by side (from behind as the player sees him,
// then from the front), and the shields in rows of kColumns below them, faces to the camera.
// --icons: every outfit and shield once, from the front, one per tile of kIconTile pixels, each kind framed
// as a shop tile frames it (the shields nearer the camera, so that they fill their tiles as the figures do).
#include <cmath>

namespace wardrobe {

inline constexpr int kColumns = 6;
inline constexpr float kFieldOfView = 36.f;  // vertical, degrees

// [SECTION] --wardrobe
inline constexpr int kWidth = 1500, kHeight = 1300;
inline constexpr float kSpacing = 1.75f;  // between columns, scene units
inline constexpr float kPairGap = 0.9f;   // between an outfit's back and front
inline constexpr float kOutfitRowFeet[] = {3.0f, 0.55f};
inline constexpr float kShieldRowCentre[] = {-1.15f, -2.75f};
inline constexpr float kCameraY = 0.75f, kCameraDistance = 14.5f;

/// The column's centre in scene units (x) and in pixels.
inline float ColumnX(int column) { return (column - (kColumns - 1) * 0.5f) * kSpacing; }
inline float FocalPixels(int height) { return height * 0.5f / std::tan(kFieldOfView * 0.5f * 0.0174533f); }
inline int PixelX(float x) { return static_cast<int>(kWidth * 0.5f + x * FocalPixels(kHeight) / kCameraDistance); }
inline int PixelY(float y) {
    return static_cast<int>(kHeight * 0.5f - (y - kCameraY) * FocalPixels(kHeight) / kCameraDistance);
}

// [SECTION] --icons: two rows of outfits over two rows of shields
inline constexpr int kIconTile = 100;
inline constexpr int kIconWidth = kColumns * kIconTile, kIconHeight = 4 * kIconTile;
inline constexpr float kOutfitTile = 2.15f, kShieldTile = 1.6f;  // scene units a tile spans
inline constexpr float kOutfitMiddle = 1.f;                      // from his feet to the middle of his tile

/// How far from the camera a kind of item stands so that `tile` scene units span one tile.
inline float IconDistance(float tile) { return FocalPixels(kIconHeight) * tile / kIconTile; }
/// The scene position, at that distance, of the middle of tile (column, row), row 0 on top.
inline float IconX(int column, float tile) { return (column - (kColumns - 1) * 0.5f) * tile; }
inline float IconY(int row, float tile) { return ((4 - 1) * 0.5f - row) * tile; }

}  // namespace wardrobe
