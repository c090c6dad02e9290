/*
 * Assembles the scene in which the shop stands alone: camera, sound, scenery and warrior, then a
 * canvas with the compact shop and its toasts. The warrior is made before the shop's manager,
 * which is then given him. The close button's listener and the back key both rely on node names
 * set by ShopBuilder.
 */
#include "game/content/ShopScene.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilders.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Warrilor.h"
#include "game/content/AudioBuilder.h"
#include "game/content/SceneryBuilder.h"
#include "game/content/ShopBuilder.h"
#include "game/content/StageLayout.h"
#include "game/content/ToastBuilder.h"
#include "game/core/G.h"
#include "game/core/Scenes.h"
#include "game/economy/ShopManager.h"
#include "game/ui/BackKey.h"

namespace {

// [SECTION] looks: the warrior on his island turned to the camera, high in the picture above the shop's card
const engine::Vec3 kShowcaseAngles{0.f, 180.f, 0.f};
// At 10 units' distance a view pitched 34 degrees down aims about 6.7 below the camera, while the
// feet are only 3.6 below it, so the warrior stands above the picture's middle.
engine::Vec3 CameraPosition() {
    const engine::Vec3 feet = stage::Layout().warriorFeet;
    return {0.f, feet.y + 3.6f, feet.z - 10.f};
}
const engine::Vec3 kCameraAngles{34.f, 0.f, 0.f};

// Null when the template cannot be instantiated; the scene is then built without him and the
// manager's warrilor is null.
Warrilor* BuildShowcase(engine::World& w) {
    engine::Node* warrior = w.Instantiate("Warrilor");
    if (!warrior) return nullptr;
    warrior->name = "Warrilor";
    warrior->SetPosition(stage::Layout().warriorFeet);
    warrior->SetEulerAngles(kShowcaseAngles);
    return warrior->GetComponent<Warrilor>();
}

}  // namespace

void ShopScene::Build(engine::World& w) {
    // Reached from the play scene the game data is loaded; a start here loads it first.
    if (G::dc.gd.unlockGoods.empty()) G::dc.Load();
    engine::Node* camera = SceneryBuilder::BuildCamera(w);
    camera->SetPosition(CameraPosition());
    camera->SetEulerAngles(kCameraAngles);
    AudioBuilder::Build(*w.CreateNode("AudioManager"));
    SceneryBuilder::Build(w);
    Warrilor* showcase = BuildShowcase(w);

    engine::Node* canvas = engine::ui::MakeCanvas(w, "Canvas");
    ShopBuilder::Options options;
    options.compact = true;
    options.active = true;
    ShopManager* shop = ShopBuilder::Build(canvas, options);
    shop->warrilor = showcase;
    // A plain pointer is enough for the listener, because its button lives in this same world.
    engine::World* world = &w;
    if (engine::Node* back = shop->node().Find("Card/CloseButton"))
        back->GetComponent<engine::ui::Button>()->onClick.AddListener([world] {
            if (AudioManager::instance) AudioManager::instance->Tap();
            world->LoadScene(Scenes::PLAY_SCENE);
        });
    ToastBuilder::Build(canvas);
    // The paths repeat names given in ShopBuilder, so renaming a node there means changing them
    // here.
    canvas->AddComponent<BackKey>()->panels = {{"shop", "ShopUI", "ShopUI/Card/CloseButton"}};
}
