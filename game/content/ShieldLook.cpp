/*
 * Looks up a shield's look in the wardrobe, wrapping the index first: -1 gives entry 11.
 */
#include "game/content/ShieldLook.h"

#include "game/looks/Looks.h"

const ShieldLook& ShieldLook::At(int look) { return Looks::Get().wardrobe.shields[Wrap(look)]; }
