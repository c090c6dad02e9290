#pragma once
// The play scene, built in code: the camera with its sky, the sound manager, the controller, the scenery
// (sun, islands, haze ground, clouds), the warrior under "Stuff", the spawner, the squad's anchor
// "Enemys_Location", the throw line with its launcher "dunPos", the overview station (the first child of
// "godCameraPos"), the set piece with the enemy tour's stations, the celebration effects and the screens
// under "Canvas", all wired into the GameManager.
namespace engine {
class World;
}

class PlayScene {
public:
    PlayScene() = delete;
    static void Build(engine::World& world);
};
