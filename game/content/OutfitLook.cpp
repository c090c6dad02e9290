/*
 * Finds an outfit in the current looks; index -1 wraps to 11.
 */
#include "game/content/OutfitLook.h"

#include "game/looks/Looks.h"

const OutfitLook& OutfitLook::At(int look) { return Looks::Get().wardrobe.outfits[Wrap(look)]; }
