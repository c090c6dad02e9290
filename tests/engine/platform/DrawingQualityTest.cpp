// The multisampling and the pixel budget asked of a renderer, by the names real drivers and browsers give: the
// two choices agree on what draws in software.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/platform/Antialiasing.h"
#include "engine/platform/DrawingQuality.h"

namespace {

TEST(DrawingQuality, LessInSoftwareThanOnAGpu) {
    struct Case {
        std::string_view renderer;
        int samples;
    };
    const Case cases[] = {
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", 0},
        {"Google SwiftShader", 0},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Mesa Offscreen (swrast)", 0},
        {"ANGLE (Microsoft, Microsoft Basic Render Driver Direct3D11 vs_5_0 ps_5_0)", 0},
        {"Apple Software Renderer", 0},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", 4},
        {"Mali-G78", 4},
        {"Adreno (TM) 650", 4},
        {"Apple GPU", 4},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"", 4},  // a browser that hides the name: most phones have a GPU
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ChooseSamples(c.renderer, std::nullopt), c.samples) << c.renderer;
        EXPECT_EQ(engine::MaxDrawnPixels(c.renderer), c.samples ? 1'200'000 : 800'000) << c.renderer;
    }
}

}  // namespace
