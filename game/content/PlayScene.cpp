/*
 * Puts a level together in one pass: local helpers create named nodes, place them from the stage
 * layout and store the resulting pointers in the one GameManager. Build hands the same world and
 * controller from step to step. The controller therefore has to exist before the stage and the
 * screens, whose builders receive it. The binding step comes last, when the nodes and components
 * made by the earlier steps are there to be wired.
 */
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
#include "game/looks/Looks.h"

namespace {

// The active flag is set as soon as the node exists, so whatever the caller adds afterwards joins
// a node already in its starting state.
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
    // Stuff is placed in world space but the warrior relative to it, so moving Stuff carries him
    // along.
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
    // Set in world space after parenting, so the layout's values hold wherever the parent stands.
    god->SetPosition(stage::Layout().godCamera.position);
    god->SetEulerAngles(stage::Layout().godCamera.angles);
    SetPieceBuilder::Build(w, gm);
    gm->celebrationFx = Make(w, "CelebrationFx", nullptr);
    // Counts up along the list: the first firework gets seed 1, the second 2. Inserting a look in
    // the middle shifts the seeds of those after it.
    unsigned seed = 1;
    const ParticleLooks& look = Looks::Get().particles;
    for (const FireworkLook& f : look.fireworks)
        Fireworks::Build(*Make(w, f.name.c_str(), gm->celebrationFx.get(), false), f, look.fireworkSparks, seed++);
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
