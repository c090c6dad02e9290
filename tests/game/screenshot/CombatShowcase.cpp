// Draws the fight's looks into PNG files through the real renderer (SDL's offscreen driver is enough):
//
//   combat_showcase --fight FILE      the warrior holding up his shield, arrows in flight, one just blocked
//   combat_showcase --wardrobe FILE   every outfit from behind and in front, and every shield, side by side
//   combat_showcase --icons FILE      every outfit and shield from the front, one per 100-pixel tile
//
// Run it as SDL_VIDEODRIVER=offscreen ./build/release/tests/game_screenshot/combat_showcase --fight f.png
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "WardrobeLayout.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "game/Boot.h"
#include "game/combat/ArrowSpawner.h"
#include "game/combat/Projectile.h"
#include "game/combat/Warrilor.h"
#include "game/content/GameContent.h"
#include "game/content/ProjectileBuilder.h"
#include "game/content/ShieldBuilder.h"
#include "game/content/WarriorBuilder.h"
#include "game/core/GameManager.h"
#include "game/data/SubWaveData.h"
#include "tests/game/screenshot/DrawnWorld.h"

namespace fs = std::filesystem;

namespace {

using screenshot::QuietData;
using screenshot::Stage;

Projectile* Shoot(engine::World& w, int kind, float angle, float distance, float speed, float delay) {
    ArrowSpawner* spawner = &*GameManager::instance->arrowSpawner;
    const std::string& path = ProjectileBuilder::ArrowTemplates()[static_cast<size_t>(kind)];
    engine::Node* node = w.Instantiate(path, &spawner->node());
    auto* proj = node->GetComponent<Projectile>();
    SubWaveData swd;
    swd.isFireArrow = kind;
    proj->InitWithData(swd);
    proj->SetPositionAndAngle(distance, angle);
    spawner->StartRoutine(proj->Shoot(delay, speed));
    return proj;
}

int Fight(const std::string& file) {
    const fs::path folder = fs::temp_directory_path() / ("bulwark-showcase-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto store = engine::Store::Open(folder / "data");
    engine::Resources resources(BULWARK_ASSETS_DIR);
    int code = 1;
    {
        Stage s(540, 960);
        if (!s.window) return 1;
        s.world.SetStore(store.get());
        s.world.SetResources(&resources);
        game::BootOptions boot;
        boot.dataFile = QuietData(folder);
        boot.dataFolder = folder.string();
        if (!game::Boot(s.world, boot)) return 1;
        s.Frames(40);
        GameManager::instance->GameStart();
        s.Frames(2);
        // The finger drags right: the shield turns to cover the arrows from 30 degrees on his right.
        s.world.input().FingerDown(0, {270.f, 300.f});
        s.Frames(1);
        s.world.input().FingerMove(0, {270.f + 400.f / 6.f, 300.f});
        s.Frames(2);
        Shoot(s.world, 0, 38.f, 2.f, 8.f, 0.f);     // blocked just before the picture
        Shoot(s.world, 0, 25.f, 4.f, 6.f, 0.1f);    // about to strike the shield
        Shoot(s.world, 1, -20.f, 4.5f, 6.f, 0.1f);  // a fire arrow on his left
        Shoot(s.world, 0, 5.f, 5.f, 7.f, 0.15f);
        s.Frames(27);
        code = s.Save(file) ? 0 : 1;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return code;
}

// The templates of every look, a camera at `cameraAt` and the sun; GameContent's own templates (without game
// data: look by number, shield "1") so that the figures find their shield.
void SetUpWardrobe(engine::World& w, engine::Vec3 cameraAt) {
    GameContent::Install(w);
    for (int look = 0; look < WarriorBuilder::kLooks; ++look)
        w.templates().Register("Showcase/Outfit" + std::to_string(look),
                               [look](engine::Node& root) { WarriorBuilder::BuildOutfit(root, look); });
    for (int look = 0; look < ShieldBuilder::kLooks; ++look)
        w.templates().Register("Showcase/Shield" + std::to_string(look),
                               [look](engine::Node& root) { ShieldBuilder::Build(root, look); });
    engine::Node* camera = w.CreateNode("Main Camera");
    camera->tag = "MainCamera";
    camera->SetPosition(cameraAt);
    camera->AddComponent<engine::Camera>()->fieldOfView = wardrobe::kFieldOfView;
    engine::Node* sun = w.CreateNode("Sun");
    sun->LookAt({0.6f, -1.f, 0.9f});
    sun->AddComponent<engine::Light>();
}

void PlaceOutfit(engine::World& w, int look, engine::Vec3 feet, bool front) {
    engine::Node* figure = w.Instantiate("Showcase/Outfit" + std::to_string(look));
    figure->SetPosition(feet);
    figure->SetEulerAngles({0.f, front ? 180.f : 0.f, 0.f});
}

void PlaceShield(engine::World& w, int look, engine::Vec3 centre) {
    engine::Node* shield = w.Instantiate("Showcase/Shield" + std::to_string(look));
    shield->SetPosition(centre);
    shield->SetEulerAngles({0.f, 180.f, 0.f});
    shield->GetComponent<engine::ClipPlayer>()->Stop();  // it spins only in flight
}

// A few frames for the figures to settle, then the picture, without a shield in any hand: the shields stand
// on their own.
int Shoot(Stage& s, const std::string& file) {
    s.Frames(3);
    for (engine::Node* root : s.world.roots())
        if (engine::Node* mount = root->Find("Juese/Hips/Torso/ShieldArm/dunPai_parent")) mount->SetActive(false);
    s.Frames(2);
    return s.Save(file) ? 0 : 1;
}

int Wardrobe(const std::string& file) {
    namespace wd = wardrobe;
    Stage s(wd::kWidth, wd::kHeight);
    if (!s.window) return 1;
    engine::World& w = s.world;
    SetUpWardrobe(w, {0.f, wd::kCameraY, -wd::kCameraDistance});
    for (int look = 0; look < WarriorBuilder::kLooks; ++look) {
        const float x = wd::ColumnX(look % wd::kColumns), y = wd::kOutfitRowFeet[look / wd::kColumns];
        PlaceOutfit(w, look, {x - wd::kPairGap * 0.5f, y, 0.f}, false);
        PlaceOutfit(w, look, {x + wd::kPairGap * 0.5f, y, 0.f}, true);
    }
    for (int look = 0; look < ShieldBuilder::kLooks; ++look)
        PlaceShield(w, look, {wd::ColumnX(look % wd::kColumns), wd::kShieldRowCentre[look / wd::kColumns], 0.f});
    return Shoot(s, file);
}

int Icons(const std::string& file) {
    namespace wd = wardrobe;
    Stage s(wd::kIconWidth, wd::kIconHeight);
    if (!s.window) return 1;
    engine::World& w = s.world;
    const float outfits = wd::IconDistance(wd::kOutfitTile), shields = wd::IconDistance(wd::kShieldTile);
    SetUpWardrobe(w, {0.f, 0.f, -outfits});
    for (int look = 0; look < WarriorBuilder::kLooks; ++look) {
        const int column = look % wd::kColumns, row = look / wd::kColumns;
        PlaceOutfit(w, look,
                    {wd::IconX(column, wd::kOutfitTile), wd::IconY(row, wd::kOutfitTile) - wd::kOutfitMiddle, 0.f},
                    true);
    }
    for (int look = 0; look < ShieldBuilder::kLooks; ++look) {
        const int column = look % wd::kColumns, row = 2 + look / wd::kColumns;
        PlaceShield(w, look, {wd::IconX(column, wd::kShieldTile), wd::IconY(row, wd::kShieldTile), shields - outfits});
    }
    return Shoot(s, file);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    if (argc == 3 && std::strcmp(argv[1], "--fight") == 0) return Fight(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--wardrobe") == 0) return Wardrobe(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return Icons(argv[2]);
    std::fprintf(stderr, "usage: combat_showcase --fight FILE | --wardrobe FILE | --icons FILE\n");
    return 2;
}
