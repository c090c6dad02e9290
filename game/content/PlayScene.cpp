#include "game/content/PlayScene.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/combat/ArrowSpawner.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/GameManager.h"
#include "game/economy/LuckPanel.h"
#include "game/ui/Label.h"
#include "game/ui/Picture.h"
#include "game/ui/PlayUI.h"
#include "game/ui/RateGame.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/Toast.h"

namespace {

// [SECTION] looks: where things stand (scene units, degrees)
const engine::Vec3 kCameraPosition{0.f, 9.f, -4.f};
const engine::Vec3 kCameraAngles{20.f, 0.f, 0.f};
const engine::Vec3 kWarriorPosition{0.f, 6.18f, 0.f};
const engine::Vec3 kSquadPosition{0.f, 6.f, 8.f};
const engine::Vec3 kGodCameraPosition{0.f, 14.f, -2.f};
const engine::Vec3 kGodCameraAngles{45.f, 0.f, 0.f};
const engine::Vec3 kTourStations[] = {{-3.f, 8.f, 5.f}, {0.f, 8.f, 5.f}, {3.f, 8.f, 5.f}};
const char* const kFireworks[] = {"Fireworks_1", "Fireworks_2", "Fireworks_3"};

engine::Node* Make(engine::World& w, const char* name, engine::Node* parent, bool active = true) {
    engine::Node* n = w.CreateNode(name, parent);
    n->SetActive(active);
    return n;
}

template <class T>
T* With(engine::World& w, const char* name, engine::Node* parent, bool active = true) {
    return Make(w, name, parent, active)->AddComponent<T>();
}

PlayUI* BuildHud(engine::World& w, engine::Node* canvas) {
    auto* hud = With<PlayUI>(w, "PlayUI", canvas);
    engine::Node* root = &hud->node();
    hud->coinText = With<Label>(w, "CoinText", root);
    hud->levelText = With<Label>(w, "LevelText", root);
    hud->dragTips = With<Label>(w, "DragTips", root, false);
    hud->dragTips->text = "DRAG TO SHIELD";
    hud->guideImg = Make(w, "GuideImg", root, false);
    hud->playImage = Make(w, "PlayImage", root);
    hud->shopBtn = Make(w, "ShopBtn", root);
    hud->nextButton = Make(w, "NextButton", root, false);
    hud->progressBg = Make(w, "ProgressBg", root, false);
    hud->progressimg = With<Picture>(w, "ProgressImg", hud->progressBg);
    hud->progressimg->fillAmount = 0.f;
    hud->arrowGui = Make(w, "ArrowGui", root, false);
    return hud;
}

void BuildScreens(engine::World& w, GameManager* gm) {
    engine::Node* canvas = Make(w, "Canvas", nullptr);
    gm->playUI = BuildHud(w, canvas);
    gm->coinsText = With<Label>(w, "CoinsText", canvas);
    gm->resultUI = With<ResultUI>(w, "ResultUI", canvas, false);
    gm->resultUI->resultPanel = Make(w, "ResultPanel", &gm->resultUI->node());
    gm->resultUI->unlockPanel = Make(w, "UnlockPanel", &gm->resultUI->node(), false);
    gm->revengUI = Make(w, "RevengUI", canvas, false);
    gm->shopBg = Make(w, "ShopBg", canvas, false);
    gm->shopUI = Make(w, "ShopUI", canvas, false);
    gm->rateGamePanel = Make(w, "RateGamePanel", canvas, false);
    gm->rateGamePanel->AddComponent<RateGame>();
    gm->luckDrawUIBg = Make(w, "LuckDrawUIBg", canvas, false);
    gm->luckDrawUI = Make(w, "LuckDrawUI", canvas, false);
    gm->luckPanel = gm->luckDrawUI->AddComponent<LuckPanel>();
    gm->settingsUI = With<SettingsUI>(w, "SettingsUI", canvas, false);
    gm->mask = With<Picture>(w, "Mask", canvas, false);
    gm->mask->color = {0.f, 0.f, 0.f, 0.6f};
    gm->loadingMask = With<Picture>(w, "LoadingMask", canvas);
    gm->loadingMask->color = {0.f, 0.f, 0.f, 1.f};
    auto* toast = With<Toast>(w, "Toast", canvas, false);
    toast->toastText = With<Label>(w, "ToastText", &toast->node());
}

void BuildStage(engine::World& w, GameManager* gm) {
    engine::Node* stuff = Make(w, "Stuff", nullptr);
    engine::Node* warrior = Make(w, "Warrilor", stuff);
    warrior->localPosition = kWarriorPosition;
    gm->stuff = stuff;
    gm->warrilor = WarriorBuilder::Build(*warrior);
    gm->warrilorPrefab = "Warrilor";

    engine::Node* spawner = Make(w, "ArrowSpawner", nullptr);
    for (const char* origin : {"LeftBackgroundOrigin", "CenterBackgroundOrigin", "RightBackgroundOrigin"})
        Make(w, origin, spawner);
    gm->arrowSpawner = spawner->AddComponent<ArrowSpawner>();

    Make(w, "Enemys_Location", nullptr)->SetPosition(kSquadPosition);
    engine::Node* god = Make(w, "godCameraPos", nullptr);
    god->SetPosition(kGodCameraPosition);
    god->SetEulerAngles(kGodCameraAngles);
    gm->enemyCameraParent = Make(w, "EnemyCameraParent", nullptr);
    int i = 0;
    for (const engine::Vec3& station : kTourStations)
        Make(w, ("Station_" + std::to_string(i++)).c_str(), gm->enemyCameraParent)->SetPosition(station);
    gm->enemyParent = Make(w, "EnemyParent", nullptr);
    gm->celebrationFx = Make(w, "CelebrationFx", nullptr);
    for (const char* effect : kFireworks) Make(w, effect, gm->celebrationFx, false);
}

}  // namespace

void PlayScene::Build(engine::World& w) {
    engine::Node* camera = Make(w, "Main Camera", nullptr);
    camera->SetPosition(kCameraPosition);
    camera->SetEulerAngles(kCameraAngles);
    Make(w, "AudioManager", nullptr)->AddComponent<AudioManager>();
    auto* gm = With<GameManager>(w, "GameManager", nullptr);
    BuildStage(w, gm);
    BuildScreens(w, gm);
}
