#pragma once
// The outfits' and the shields' looks (assets/looks/wardrobe.json), one for each of the game data's, in its
// order: the default first, the grandest last.
#include <vector>

#include "game/content/OutfitLook.h"
#include "game/content/ShieldLook.h"
#include "game/looks/LookReader.h"

struct WardrobeLook {
    // Of their full length before they are read: the code reads them by index.
    std::vector<OutfitLook> outfits = std::vector<OutfitLook>(OutfitLook::kCount);
    std::vector<ShieldLook> shields = std::vector<ShieldLook>(ShieldLook::kCount);
    template <class V>
    void Visit(V& v) {
        v.Sized("outfits", outfits, OutfitLook::kCount);
        v.Sized("shields", shields, ShieldLook::kCount);
    }
};
