#pragma once
// The play scene, built in code: camera, sound manager, warrior, spawner, the squad's anchor
// "Enemys_Location", the overview station "godCameraPos", the celebration effects and the screens under
// "Canvas", all wired into the GameManager.
namespace engine {
class World;
}

class PlayScene {
public:
    PlayScene() = delete;
    static void Build(engine::World& world);
};
