// Draws the throw line into a PNG file through the real renderer (SDL's offscreen driver is enough): the play
// scene in phase ThrowShield with the camera at its overview, as the last wave leaves it, and a finger that has
// pressed and dragged the aim to ANGLE degrees (one move event a degree).
//
//   SDL_VIDEODRIVER=offscreen ./build/release/tests/game_screenshot/throw_showcase FILE [ANGLE]
//   SDL_VIDEODRIVER=offscreen ./build/release/tests/game_screenshot/throw_showcase FILE --bounces
//
// With --bounces the first level's squad is seven strong, in staggered rows, and the aim is the one whose
// line bounces off the most of them.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/Store.h"
#include "game/Boot.h"
#include "game/combat/Warrilor.h"
#include "game/core/GameManager.h"
#include "game/throw/DrawLine.h"
#include "game/ui/PlayUI.h"
#include "tests/game/screenshot/DrawnWorld.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Four more archers for the first level, between and behind its three.
struct Extra {
    int id, type;
    float x, z;
};
constexpr Extra kExtras[] = {{31, 1, -1.3f, -0.9f}, {32, 3, 1.2f, -1.f}, {33, 2, -3.f, 2.4f}, {34, 1, 3.f, 2.2f}};

// The packaged data with empty sub-waves, so that the fight is over before it begins; with `crowd` the four
// more archers.
std::string QuietData(const fs::path& folder, bool crowd) {
    return screenshot::QuietData(folder, [crowd](nlohmann::json& data) {
        if (!crowd) return;
        for (const Extra& e : kExtras) {
            data["enemys"].push_back(
                {{"id", e.id}, {"type", e.type}, {"localX", e.x}, {"localY", 0.f}, {"localZ", e.z}});
            data["levels"][0]["enemys"].push_back(e.id);
        }
    });
}

// The whole-degree aim whose line bounces off the most squad members.
int MostBounces() {
    ThrowPath path;
    int best = 0, most = -1;
    for (int a = -60; a <= 60; ++a) {
        DrawLine::instance->TracePath(static_cast<float>(a), path);
        if (!path.isOnlyLine && path.DistinctMembers() > most) {
            most = path.DistinctMembers();
            best = a;
        }
    }
    return best;
}

int Draw(const std::string& file, int angle, bool bounces) {
    const fs::path folder = fs::temp_directory_path() / ("bulwark-throw-showcase-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    auto store = engine::Store::Open(folder / "data");
    engine::Resources resources(BULWARK_ASSETS_DIR);
    int code = 1;
    {
        screenshot::Stage s(kWidth, kHeight);
        if (!s.window) return 1;
        engine::World& world = s.world;
        world.SetStore(store.get());
        world.SetResources(&resources);
        game::BootOptions boot;
        boot.dataFile = QuietData(folder, bounces);
        boot.dataFolder = folder.string();
        if (game::Boot(world, boot)) {
            s.Frames(40);
            GameManager::instance->GameStart();
            s.Frames(2);
            // The end of the last wave: phase ThrowShield, the warrior stands down, the overview, the guide.
            GameManager* gm = GameManager::instance;
            gm->gp = GamePhase::ThrowShield;
            if (gm->warrilor) gm->warrilor->DaiJiAnim();
            engine::Node* station = world.Find("godCameraPos")->GetChild(0);
            engine::Node* camera = &engine::Camera::MainCamera(world)->node();
            camera->SetPosition(station->position());
            camera->SetRotation(station->rotation());
            if (gm->playUI) gm->playUI->ShowArrowGuide(true);
            s.Frames(20);
            if (bounces) angle = MostBounces();
            engine::Vec2 at{kWidth * 0.5f, kHeight * 0.3f};
            world.input().FingerDown(0, at);
            s.Frames(1);
            for (int i = 0; i < std::abs(angle); ++i) {
                at.x += angle > 0 ? 4.f : -4.f;
                world.input().FingerMove(0, at);
                s.Frames(1);
            }
            if (angle == 0) {
                world.input().FingerMove(0, {at.x, at.y + 4.f});
                s.Frames(1);
            }
            s.Frames(20);
            const bool saved = s.Save(file);
            std::printf("aim %d: %zu corners, %d bounces, %s, %zu dots\n", angle,
                        DrawLine::instance->path.finishList.size(), DrawLine::instance->path.bounces(),
                        DrawLine::instance->path.isOnlyLine ? "chain" : "bouncing",
                        DrawLine::instance->drawList.size());
            code = saved ? 0 : 1;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: throw_showcase FILE [ANGLE | --bounces]\n");
        return 2;
    }
    const bool bounces = argc == 3 && std::string(argv[2]) == "--bounces";
    return Draw(argv[1], argc == 3 && !bounces ? std::atoi(argv[2]) : 0, bounces);
}
