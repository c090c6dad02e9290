#pragma once
// Where the play scene's things stand (scene units, degrees): the camera, the warrior, the squad and the
// islands under them. The layout follows from what the controller does with them:
//  - the end-of-level run puts the warrior at (0.03, 6.18, 2.15) turned 180 degrees inside "Stuff" and runs
//    his body 6.962 along his own +z; "Stuff" is turned 180 degrees too, so he faces +z, starts where he
//    stood (kWarriorFeet) and ends on the next island, kNextIsland;
//  - the run's camera first pulls back 3.5 and then follows him only while its depth is above -2.67, so the
//    camera stands at a depth above 0.83.
#include "engine/math/Math.h"
#include "game/core/G.h"

namespace stage {

// [SECTION] the camera: behind and above the warrior, looking along +z and slightly down
inline constexpr engine::Vec3 kCameraPosition{0.f, 11.6f, 1.5f};
inline constexpr engine::Vec3 kCameraAngles{12.f, 0.f, 0.f};
inline constexpr float kFieldOfView = 50.f;
/// The shape the scene is framed for (9:16): a taller phone sees as far across, and more sky and ground.
inline constexpr float kFramedAspect = 9.f / 16.f;
inline constexpr float kFogDensity = 0.009f;
/// The overview of the throw ("godCameraPos"'s first child): the warrior low and the whole squad in view.
inline constexpr engine::Vec3 kGodCameraPosition{0.f, 17.f, 0.f};
inline constexpr engine::Vec3 kGodCameraAngles{30.f, 0.f, 0.f};

// [SECTION] the warrior
/// His feet at the start of a level (world).
inline constexpr engine::Vec3 kWarriorFeet{-0.03f, 6.18f, 10.f};
/// His place inside "Stuff", as the end-of-level run sets it.
inline constexpr engine::Vec3 kWarriorLocal{0.03f, 6.18f, 2.15f};
inline constexpr engine::Vec3 kWarriorLocalAngles{0.f, 180.f, 0.f};
/// "Stuff", turned half round: kWarriorLocal inside it is kWarriorFeet in the world.
inline constexpr engine::Vec3 kStuffAngles{0.f, 180.f, 0.f};
inline constexpr engine::Vec3 kStuffPosition{kWarriorFeet.x + kWarriorLocal.x, kWarriorFeet.y - kWarriorLocal.y,
                                             kWarriorFeet.z + kWarriorLocal.z};

// [SECTION] the squad, on its own island, higher and further along +z
inline constexpr engine::Vec3 kSquadPosition{0.f, 9.7f, 20.5f};

// [SECTION] the set piece: enemy figures on small platforms of their own, behind the squad and above it
struct SetPieceSpot {
    engine::Vec3 top;  ///< centre of the platform's top face (world); the figure stands on it
    int type;          ///< the figure's look, as the squad's templates
    float turn;        ///< degrees about y from facing -z (towards the warrior); + turns its face to -x
};
inline constexpr SetPieceSpot kSetPiece[] = {
    {{-4.8f, 12.2f, 30.f}, 1, -14.f},
    {{0.3f, 12.5f, 36.8f}, 3, 0.f},
    {{5.1f, 12.6f, 31.f}, 2, 14.f},
};
inline constexpr engine::Vec2 kSetPiecePlatformSize{1.4f, 1.35f};
/// Each tour station looks at its figure (its chest) from in front, above and to the side, so its fall reads.
inline constexpr engine::Vec3 kTourStationOffset{2.2f, 1.7f, -4.4f};
inline constexpr engine::Vec3 kTourLookAt{0.f, 0.95f, 0.f};

// [SECTION] the islands' top faces (centre, half extents along x and z)
inline constexpr engine::Vec3 kWarriorIsland = kWarriorFeet;
inline constexpr engine::Vec2 kWarriorIslandSize{2.4f, 2.1f};
inline constexpr engine::Vec3 kNextIsland{kWarriorFeet.x, kWarriorFeet.y,
                                          kWarriorFeet.z + G::CHARACTER_GO_AHEAD_DISTANCE};
inline constexpr engine::Vec2 kNextIslandSize{1.6f, 1.35f};
/// The squad stands 0 to 1.5 behind its anchor and 2.5 to either side.
inline constexpr engine::Vec3 kSquadIsland{kSquadPosition.x, kSquadPosition.y, kSquadPosition.z + 0.75f};
inline constexpr engine::Vec2 kSquadIslandSize{3.9f, 2.5f};

// [SECTION] the haze ground far below
inline constexpr float kGroundHeight = -30.f;
inline constexpr float kGroundSize = 700.f;

}  // namespace stage
