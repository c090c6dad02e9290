// The first scene until the game's own scenes arrive: an empty play scene.
#include "game/Boot.h"

#include "engine/scene/World.h"

namespace game {

bool Boot(engine::World& world, const BootOptions&) {
    world.RegisterScene("PlayScene", [](engine::World& w) { w.CreateNode("Main Camera"); });
    world.LoadSceneNow("PlayScene");
    return true;
}

int ValidateDataFile(const std::string&) { return 0; }

}  // namespace game
