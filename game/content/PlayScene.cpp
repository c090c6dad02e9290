#include "game/content/PlayScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Warrilor.h"
#include "game/content/AudioBuilder.h"
#include "game/content/CombatStage.h"
#include "game/content/Fireworks.h"
#include "game/content/Palette.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/SceneBindings.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/ScreensBuilder.h"
#include "game/content/SetPieceBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/ThrowLineBuilder.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/GameManager.h"
#include "game/data/StoredProgress.h"

namespace {

// [SECTION] looks: the stage's places are in StageLayout.h; the celebration's fireworks over the next island
struct Firework {
    const char* name;
    FireworkLook look;
};
const Firework kFireworks[] = {
    // in the sky over the squad's island, where the running camera looks
    {"Fireworks_1", {{-2.6f, 12.8f, 20.f}, palette::kGold, palette::kCrimson, 1.3f}},
    {"Fireworks_2", {{2.8f, 13.4f, 22.f}, palette::kSecondary, palette::kPlume, 1.1f}},
    {"Fireworks_3", {{0.2f, 14.2f, 25.f}, palette::kPrimary, palette::kGold, 1.2f}},
};

engine::Node* Make(engine::World& w, const char* name, engine::Node* parent, bool active = true) {
    engine::Node* n = w.CreateNode(name, parent);
    n->SetActive(active);
    return n;
}

void BuildWarrior(engine::World& w, GameManager* gm) {
    engine::Node* stuff = Make(w, "Stuff", nullptr);
    stuff->SetPosition(stage::StuffPosition());
    stuff->SetEulerAngles(stage::Layout().stuffAngles);
    engine::Node* warrior = Make(w, "Warrilor", stuff);
    warrior->localPosition = stage::Layout().warriorLocal;
    warrior->SetLocalEulerAngles(stage::Layout().warriorLocalAngles);
    gm->stuff = stuff;
    gm->warrilor = WarriorBuilder::Build(*warrior);
    gm->warrilorPrefab = "Warrilor";
}

void BuildStage(engine::World& w, GameManager* gm) {
    BuildWarrior(w, gm);
    engine::Node* spawner = Make(w, "ArrowSpawner", nullptr);
    for (const char* origin : {"LeftBackgroundOrigin", "CenterBackgroundOrigin", "RightBackgroundOrigin"})
        Make(w, origin, spawner);
    auto* arrows = spawner->AddComponent<ArrowSpawner>();
    arrows->arrowPrefabs = ProjectileBuilder::ArrowTemplates();
    arrows->fruitPrefabs = ProjectileBuilder::FruitTemplates();
    arrows->backgroundArrowPrefab = ProjectileBuilder::BackgroundArrowTemplate();
    arrows->backgroundFruitPrefabs = ProjectileBuilder::BackgroundFruitTemplates();
    gm->arrowSpawner = arrows;

    Make(w, "Enemys_Location", nullptr)->SetPosition(stage::Layout().squadPosition);
    ThrowLineBuilder::Build(w);
    // The throw's overview is the first child of "godCameraPos".
    engine::Node* god = Make(w, "GodCamera", Make(w, "godCameraPos", nullptr));
    god->SetPosition(stage::Layout().godCamera.position);
    god->SetEulerAngles(stage::Layout().godCamera.angles);
    SetPieceBuilder::Build(w, gm);
    gm->celebrationFx = Make(w, "CelebrationFx", nullptr);
    unsigned seed = 1;
    for (const Firework& f : kFireworks)
        Fireworks::Build(*Make(w, f.name, gm->celebrationFx.get(), false), f.look, seed++);
}

}  // namespace

void PlayScene::Build(engine::World& w) {
    // Every level starts here: a store that could not be read at start is taken over once it can be.
    StoredProgress::TakeOver();
    SceneryBuilder::BuildCamera(w);
    AudioBuilder::Build(*Make(w, "AudioManager", nullptr));
    auto* gm = Make(w, "GameManager", nullptr)->AddComponent<GameManager>();
    SceneryBuilder::Build(w);
    BuildStage(w, gm);
    CombatStage::Build(w);
    ScreensBuilder::Build(w, gm);
    SceneBindings::Bind(w, gm);
}
