#pragma once
// A picture test drawn for real in the test program's window (SDL's offscreen driver, software OpenGL): the
// world's interface painted over its scene at the window's size. The world is stepped without drawing but
// for the frames the test asks for (DrawNext), which are read back and kept as PNG files in BULWARK_SHOT_DIR
// for a look; and counts of the pixels of an element's box that pass a test.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/game/screenshot/DrawnWorld.h"

namespace screenshot {

class DrawnTest : public testgl::GlTest {
protected:
    /// Draws `world` with `ui` over it into the test window.
    void Draw(engine::World& world, engine::ui::UiSystem& overlay) {
        ui = &overlay;
        renderer = &AddRenderer(world, overlay);
        ASSERT_TRUE(renderer->gpu());
        renderer->SetDrawOnRequest(true);
        const engine::Vec2 size(kWidth, kHeight);
        renderer->SetSurface(size, size);
        ui->SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override {
        if (ui) ui->loadPicture = nullptr;
    }
    /// The next frame (or Render) is drawn.
    void DrawNext() { renderer->DrawNextFrame(); }
    /// Reads the frame drawn last into `pixels` and saves it as BULWARK_SHOT_DIR/`file`.
    void Keep(const std::string& file) {
        pixels = renderer->ReadFramebuffer();
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight * 4);
        const std::filesystem::path dir = BULWARK_SHOT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::SavePng((dir / file).string(), kWidth, kHeight, pixels));
    }
    /// The window-pixel box of an element (y from the bottom).
    engine::ui::UiRect Box(engine::Node& n) const {
        const engine::ui::UiRect r = engine::ui::RectOf(n).worldRect();
        return {ui->CanvasToScreen(r.min), ui->CanvasToScreen(r.max)};
    }
    /// How many pixels of the box, inside the window, pass the test.
    int Count(const engine::ui::UiRect& box, const std::function<bool(testgl::Rgba)>& test) const {
        int n = 0;
        for (int y = std::max(0, int(box.min.y)); y < std::min(kHeight, int(box.max.y)); ++y)
            for (int x = std::max(0, int(box.min.x)); x < std::min(kWidth, int(box.max.x)); ++x)
                n += test(testgl::At(pixels, kWidth, kHeight, x, y)) ? 1 : 0;
        return n;
    }

    engine::ui::UiSystem* ui = nullptr;    // owned by the world
    engine::Renderer* renderer = nullptr;  // owned by the world
    std::vector<uint8_t> pixels;           // the frame kept last, top row first
};

}  // namespace screenshot
