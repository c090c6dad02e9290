#pragma once
// A world drawn for real: a renderer that paints the interface over the scene and loads the interface's
// pictures from the world's resources. The showcase programs draw into a window of their own (Stage); the
// in-process picture tests share the test program's window (DrawnTest.h).
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimationService.h"
#include "engine/audio/Mixer.h"
#include "engine/fx/ParticleService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Window.h"
#include "engine/render/Pictures.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace screenshot {

/// Adds a renderer to `world` that draws `ui` over the scene and loads the pictures `ui` asks for.
inline engine::Renderer& AddRenderer(engine::World& world, engine::ui::UiSystem& ui) {
    engine::Renderer& renderer = world.AddService<engine::Renderer>(world);
    renderer.SetOverlay([&ui](engine::UiPainter& p) { ui.Draw(p); });
    ui.loadPicture = [&renderer, &world](std::string_view path) {
        return renderer.pictures().Load(world.resources(), path);
    };
    return renderer;
}

/// A hidden window and a world with the services the program runs (a silent mixer), drawing into it; for the
/// life of a showcase.
struct Stage {
    static constexpr float kDt = 1.f / 60.f;

    Stage(int width, int height) {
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
        renderer = &AddRenderer(world, *ui);
        renderer->SetDrawOnRequest(true);  // Frames draws its last frame only: the one Save reads
    }
    ~Stage() { world.Shutdown(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// `n` frames at the window's size, the last of them drawn.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            const engine::Vec2 size = window->size();
            renderer->SetSurface(window->drawableSize(), size);
            ui->SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            if (i == n - 1) renderer->DrawNextFrame();
            world.Frame(kDt);
        }
    }
    /// The last frame drawn, as a PNG file.
    bool Save(const std::string& file) {
        const engine::Vec2 size = renderer->framebufferSize();
        return engine::SavePng(file, static_cast<int>(size.x), static_cast<int>(size.y), renderer->ReadFramebuffer());
    }

    std::unique_ptr<engine::Window> window;  // declared first: the world's renderer goes before it
    engine::World world;
    engine::ui::UiSystem* ui = nullptr;    // owned by the world
    engine::Renderer* renderer = nullptr;  // owned by the world
};

/// The packaged game data with empty sub-waves (only what a showcase shoots flies), changed further by
/// `change`, written to `folder`; its file's path.
inline std::string QuietData(const std::filesystem::path& folder,
                             const std::function<void(nlohmann::json&)>& change = {}) {
    std::ifstream in(std::filesystem::path(BULWARK_ASSETS_DIR) / "game_data.json");
    nlohmann::json data = nlohmann::json::parse(in);
    if (change) change(data);
    for (auto& s : data["subWaves"]) {
        s["arrows"] = nlohmann::json::array();
        s["delays"] = nlohmann::json::array();
        s["backgroundArrows"] = nlohmann::json::array();
        s["backgroundArrowsDelay"] = nlohmann::json::array();
    }
    const std::filesystem::path file = folder / "game_data.json";
    std::ofstream(file) << data.dump();
    return file.string();
}

}  // namespace screenshot
