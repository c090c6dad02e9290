#pragma once
// Builds the play scene's set piece and the enemy tour's camera stations:
//
//   EnemyParent           the controller's enemyParent
//     SetPiece_<n>        Enemy, at the top of its platform
//       Platform          a small floating island (shadows fall on it) whose top face "pingtai" takes the
//                         material of the level's land (Enemy.pingtaiMat: grass for land 0, sand for land 1)
//       Figure            the enemy figure with its animator (EnemyClips' set-piece controller)
//       DropShield        the warrior's kind of shield stuck in front of it, inactive
//       EnemyDeadFx       dust, blood and stars as it falls, inactive
//   EnemyCameraParent     the controller's enemyCameraParent
//     Station_<n>         in front of figure n, looking at its chest
namespace engine {
class World;
}
class GameManager;

class SetPieceBuilder {
public:
    SetPieceBuilder() = delete;
    /// Builds both parents and wires them to `gm`.
    static void Build(engine::World& world, GameManager* gm);
};
