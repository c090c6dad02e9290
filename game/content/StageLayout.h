#pragma once
// Where the play scene's things stand: the places read from assets/looks/stage.json (game/looks/StageLook.h
// says how they follow from what the controller does) and the ones that follow from them.
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/looks/Looks.h"

namespace stage {

inline const StageLook& Layout() { return Looks::Get().stage; }

/// "Stuff", turned half round: the warrior's place inside it is his feet in the world.
inline engine::Vec3 StuffPosition() {
    const StageLook& s = Layout();
    return {s.warriorFeet.x + s.warriorLocal.x, s.warriorFeet.y - s.warriorLocal.y, s.warriorFeet.z + s.warriorLocal.z};
}
// [SECTION] the islands' top faces (centre; their half extents are in the look)
inline engine::Vec3 WarriorIsland() { return Layout().warriorFeet; }
/// Where the end-of-level run takes him.
inline engine::Vec3 NextIsland() {
    const engine::Vec3 feet = Layout().warriorFeet;
    return {feet.x, feet.y, feet.z + G::CHARACTER_GO_AHEAD_DISTANCE};
}
inline engine::Vec3 SquadIsland() {
    const StageLook& s = Layout();
    return {s.squadPosition.x, s.squadPosition.y, s.squadPosition.z + s.squadIslandAhead};
}

}  // namespace stage
