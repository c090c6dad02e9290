#include "game/content/PlayScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/combat/ArrowSpawner.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/ScreensBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/GameManager.h"

namespace {

// [SECTION] looks: the stage's places are in StageLayout.h; the celebration's effects by name
const char* const kFireworks[] = {"Fireworks_1", "Fireworks_2", "Fireworks_3"};

engine::Node* Make(engine::World& w, const char* name, engine::Node* parent, bool active = true) {
    engine::Node* n = w.CreateNode(name, parent);
    n->SetActive(active);
    return n;
}

void BuildWarrior(engine::World& w, GameManager* gm) {
    engine::Node* stuff = Make(w, "Stuff", nullptr);
    stuff->SetPosition(stage::kStuffPosition);
    stuff->SetEulerAngles(stage::kStuffAngles);
    engine::Node* warrior = Make(w, "Warrilor", stuff);
    warrior->localPosition = stage::kWarriorLocal;
    warrior->SetLocalEulerAngles(stage::kWarriorLocalAngles);
    gm->stuff = stuff;
    gm->warrilor = WarriorBuilder::Build(*warrior);
    gm->warrilorPrefab = "Warrilor";
}

void BuildStage(engine::World& w, GameManager* gm) {
    BuildWarrior(w, gm);
    engine::Node* spawner = Make(w, "ArrowSpawner", nullptr);
    for (const char* origin : {"LeftBackgroundOrigin", "CenterBackgroundOrigin", "RightBackgroundOrigin"})
        Make(w, origin, spawner);
    gm->arrowSpawner = spawner->AddComponent<ArrowSpawner>();

    Make(w, "Enemys_Location", nullptr)->SetPosition(stage::kSquadPosition);
    engine::Node* god = Make(w, "godCameraPos", nullptr);
    god->SetPosition(stage::kGodCameraPosition);
    god->SetEulerAngles(stage::kGodCameraAngles);
    gm->enemyCameraParent = Make(w, "EnemyCameraParent", nullptr);
    int i = 0;
    for (const engine::Vec3& at : stage::kTourStations) {
        engine::Node* station = Make(w, ("Station_" + std::to_string(i++)).c_str(), gm->enemyCameraParent);
        station->SetPosition(at);
        station->SetEulerAngles(stage::kTourAngles);
    }
    gm->enemyParent = Make(w, "EnemyParent", nullptr);
    gm->celebrationFx = Make(w, "CelebrationFx", nullptr);
    for (const char* effect : kFireworks) Make(w, effect, gm->celebrationFx, false);
}

}  // namespace

void PlayScene::Build(engine::World& w) {
    SceneryBuilder::BuildCamera(w);
    Make(w, "AudioManager", nullptr)->AddComponent<AudioManager>();
    auto* gm = Make(w, "GameManager", nullptr)->AddComponent<GameManager>();
    SceneryBuilder::Build(w);
    BuildStage(w, gm);
    ScreensBuilder::Build(w, gm);
}
