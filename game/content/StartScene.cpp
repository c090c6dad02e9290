/*
 * Fills the world with the camera, then the sound manager's node, then a node whose Prepare
 * component takes over from there.
 */
#include "game/content/StartScene.h"

#include "engine/scene/World.h"
#include "game/content/AudioBuilder.h"
#include "game/content/SceneryBuilder.h"
#include "game/core/Prepare.h"

void StartScene::Build(engine::World& world) {
    SceneryBuilder::BuildCamera(world);
    AudioBuilder::Build(*world.CreateNode("AudioManager"));
    world.CreateNode("Prepare")->AddComponent<Prepare>();
}
