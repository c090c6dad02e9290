#pragma once
// A hidden window with an OpenGL context for the whole test program, drawn
// through SDL's offscreen driver (EGL, software rendering), so these tests
// need no screen and no GPU.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"

namespace testgl {

// Never closed: closing unloads the GL driver, whose own allocations would then show up as leaks from an
// unknown module under the leak checker (see tests/support/gl-driver.supp).
inline std::unique_ptr<engine::Window>& SharedWindow() {
    static auto* w = new std::unique_ptr<engine::Window>;
    return *w;
}

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    static void SetUpTestSuite() {
        if (SharedWindow()) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // an explicit choice from outside wins
        engine::Log::SetEcho(false);
        engine::WindowOptions o;
        o.visible = false;
        o.vsync = false;
        o.width = kWidth;
        o.height = kHeight;
        SharedWindow() = engine::Window::Open(o);
    }
    void SetUp() override { ASSERT_TRUE(SharedWindow()) << "no OpenGL context through SDL_VIDEODRIVER=offscreen"; }
};

struct Rgba {
    int r, g, b, a;
    int sum() const { return r + g + b; }
};

/// The pixel at (x, y) with y from the BOTTOM (screen coordinates) of a top-row-first RGBA image.
inline Rgba At(const std::vector<uint8_t>& px, int width, int height, int x, int yFromBottom) {
    const int row = height - 1 - yFromBottom;
    const size_t i = (static_cast<size_t>(row) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

}  // namespace testgl
