#pragma once
// What the fight needs of the play scene besides the warrior and the spawner: projectiles never meet each
// other, blocked projectiles land on the islands and the haze ground (tagged "Ground") instead of falling
// through them, and the scene object "texiao" holds the juice splashes round the warrior's aim point.
namespace engine {
class World;
}

class CombatStage {
public:
    CombatStage() = delete;
    /// Call after the scenery is built.
    static void Build(engine::World& w);
};
