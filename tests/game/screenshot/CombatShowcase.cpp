// Draws the fight's looks into PNG files through the real renderer (SDL's offscreen driver is enough):
//
//   combat_showcase --fight FILE      the warrior holding up his shield, arrows in flight, one just blocked
//   combat_showcase --wardrobe FILE   every outfit from behind and in front, and every shield, side by side
//
// Run it as SDL_VIDEODRIVER=offscreen ./build/release/tests/game_screenshot/combat_showcase --fight f.png
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/anim/AnimationService.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/Mixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Pictures.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "engine/ui/UiSystem.h"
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

namespace fs = std::filesystem;

namespace {

constexpr float kDt = 1.f / 60.f;

// The services a drawn world needs, joined for the program's life.
struct Stage {
    explicit Stage(int width, int height) {
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.visible = false;
        options.vsync = false;
        window = engine::Window::Open(options);
        if (!window) return;
        world.AddService<engine::PhysicsWorld>();
        world.GetOrAddService<engine::AnimationService>(world);
        world.GetOrAddService<engine::ParticleService>(world);
        ui = &world.AddService<engine::ui::UiSystem>(world);
        world.AddService(engine::Mixer::CreateNull());
        renderer = &world.AddService<engine::Renderer>(world);
        renderer->SetOverlay([this](engine::UiPainter& p) { ui->Draw(p); });
        ui->loadPicture = [this](std::string_view path) { return renderer->pictures().Load(world.resources(), path); };
    }
    ~Stage() { world.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 size = window->size();
            renderer->SetSurface(window->drawableSize(), size);
            ui->SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            world.Frame(kDt);
        }
    }
    bool Save(const std::string& file) {
        const engine::Vec2 size = renderer->framebufferSize();
        return engine::SavePng(file, static_cast<int>(size.x), static_cast<int>(size.y), renderer->ReadFramebuffer());
    }

    std::unique_ptr<engine::Window> window;  // declared first: the world's renderer goes before it
    engine::World world;
    engine::ui::UiSystem* ui = nullptr;    // owned by the world
    engine::Renderer* renderer = nullptr;  // owned by the world
};

// The packaged data with empty sub-waves: only the arrows shot here fly.
std::string QuietData(const fs::path& folder) {
    std::ifstream in(fs::path(BULWARK_ASSETS_DIR) / "game_data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    for (auto& s : data["subWaves"]) {
        s["arrows"] = nlohmann::json::array();
        s["delays"] = nlohmann::json::array();
        s["backgroundArrows"] = nlohmann::json::array();
        s["backgroundArrowsDelay"] = nlohmann::json::array();
    }
    const fs::path file = folder / "game_data.json";
    std::ofstream(file) << data.dump();
    return file.string();
}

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

int Wardrobe(const std::string& file) {
    Stage s(1200, 900);
    if (!s.window) return 1;
    engine::World& w = s.world;
    GameContent::Install(w);  // the templates (without game data: look by number, shield "1")
    for (int look = 0; look < WarriorBuilder::kLooks; ++look)
        w.templates().Register("Showcase/Outfit" + std::to_string(look),
                               [look](engine::Node& root) { WarriorBuilder::BuildOutfit(root, look); });
    for (int look = 0; look < ShieldBuilder::kLooks; ++look)
        w.templates().Register("Showcase/Shield" + std::to_string(look),
                               [look](engine::Node& root) { ShieldBuilder::Build(root, look); });
    engine::Node* camera = w.CreateNode("Main Camera");
    camera->tag = "MainCamera";
    camera->SetPosition({0.f, 0.45f, -13.f});
    camera->AddComponent<engine::Camera>()->fieldOfView = 36.f;
    engine::Node* sun = w.CreateNode("Sun");
    sun->LookAt({0.6f, -1.f, 0.9f});
    sun->AddComponent<engine::Light>();
    // Each outfit twice: from behind as the player sees him, and from the front; the shields below.
    for (int look = 0; look < WarriorBuilder::kLooks; ++look)
        for (int side = 0; side < 2; ++side) {
            engine::Node* figure = w.Instantiate("Showcase/Outfit" + std::to_string(look));
            figure->SetPosition({-4.95f + look * 2.2f + side * 0.95f, 0.1f, 0.f});
            figure->SetEulerAngles({0.f, side == 0 ? 0.f : 180.f, 0.f});
        }
    for (int look = 0; look < ShieldBuilder::kLooks; ++look) {
        engine::Node* shield = w.Instantiate("Showcase/Shield" + std::to_string(look));
        shield->SetPosition({-4.5f + look * 1.8f, -1.5f, 0.f});
        shield->SetEulerAngles({0.f, 180.f, 0.f});
        shield->GetComponent<engine::ClipPlayer>()->Stop();  // it spins only in flight
    }
    s.Frames(3);
    // No shield in the figures' hands: the shields stand in their own row.
    for (engine::Node* root : w.roots())
        if (engine::Node* mount = root->Find("Juese/Hips/Torso/ShieldArm/dunPai_parent")) mount->SetActive(false);
    s.Frames(2);
    return s.Save(file) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    if (argc == 3 && std::strcmp(argv[1], "--fight") == 0) return Fight(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--wardrobe") == 0) return Wardrobe(argv[2]);
    std::fprintf(stderr, "usage: combat_showcase --fight FILE | --wardrobe FILE\n");
    return 2;
}
