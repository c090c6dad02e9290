// The whole picture: the test scene drawn offscreen, read back and saved as a
// PNG, then checked for what must be in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "tests/engine/render/GlFixture.h"
#include "tests/engine/render/TestScene.h"

using namespace engine;
using testgl::At;
using testgl::Rgba;

namespace {

class ScreenshotTest : public testgl::GlTest {
protected:
    void Render() {
        renderer = &world.AddService<Renderer>(world);
        ASSERT_TRUE(renderer->gpu());
        scene = testscene::Build(world);
        const Vec2 size(kWidth, kHeight);
        renderer->SetSurface(size, size);
        renderer->SetOverlay([size](UiPainter& p) { testscene::DrawOverlay(p, size); });
        for (int i = 0; i < 3; ++i) world.Frame(1.f / 60.f);
        pixels = renderer->ReadFramebuffer();
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight * 4);
        const auto file = std::filesystem::temp_directory_path() / "bulwark_test_scene.png";
        EXPECT_TRUE(SavePng(file.string(), kWidth, kHeight, pixels));
    }
    Rgba Pixel(Vec2 screen) const {
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "off screen: " << x << ", " << y;
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return {};
        return At(pixels, kWidth, kHeight, x, y);
    }
    Vec2 Project(Vec3 p) const {
        auto s = scene.camera->WorldToScreenPoint(p);
        EXPECT_TRUE(s.has_value());
        return s ? Vec2(*s) : Vec2(0.f);
    }

    World world;
    Renderer* renderer = nullptr;
    testscene::Scene scene;
    std::vector<uint8_t> pixels;
};

TEST_F(ScreenshotTest, TheTestSceneShowsEverythingItMust) {
    Render();
    const Rgba skyTop = At(pixels, kWidth, kHeight, 5, kHeight - 5);
    EXPECT_GT(skyTop.b, skyTop.r) << "the sky is blue at the top";

    // The lit box: its front (-z) faces the sun, its +x side faces away from it; the camera sees both.
    const Vec3 half = testscene::kLitBoxSize * 0.5f;
    const Quat turn = QuatFromEuler({0.f, testscene::kLitBoxTurn, 0.f});
    const Rgba front = Pixel(Project(testscene::kLitBox + turn * Vec3(0.f, 0.f, -half.z)));
    const Rgba side = Pixel(Project(testscene::kLitBox + turn * Vec3(half.x, 0.f, 0.f)));
    EXPECT_GT(front.sum(), side.sum() + 60) << "sunlit front " << front.sum() << " vs shaded side " << side.sum();

    // +x is on the right half of the screen, and the red marker is drawn there.
    const Vec2 marker = Project(testscene::kRightMarker);
    EXPECT_GT(marker.x, kWidth / 2.f);
    const Rgba red = Pixel(marker);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);

    // The glass ball is drawn over the gold box behind it: the overlap is bluer than the bare box.
    const Rgba glass = Pixel(Project(testscene::kGlassBall));
    // On the sunlit front, clear of its edge with the shaded side (no multisampling blends them here).
    const Rgba gold = Pixel(Project(testscene::kOpaqueBox + Vec3(0.4f, 0.45f, 0.f)));
    EXPECT_GT(gold.r, gold.b + 60) << "the bare box is gold";
    EXPECT_GT(glass.b, gold.b + 40) << "the ball's blue is over the box";
    EXPECT_GT(glass.r, 60) << "and the box shows through it";

    // The big red particle against the sky.
    const Rgba particle = Pixel(Project(testscene::kParticle));
    EXPECT_GT(particle.r, particle.b + 60);

    // The interface: a rounded panel with a radial fill.
    const testscene::OverlayLayout l = testscene::Layout(Vec2(kWidth, kHeight));
    const Vec2 dialCentre = (l.dialMin + l.dialMax) * 0.5f;
    const float r = (l.dialMax.x - l.dialMin.x) * 0.5f;
    const Rgba filled = Pixel(dialCentre + Vec2(r * 0.6f, 0.f));          // 25 % clockwise from the top: filled
    const Rgba unfilled = Pixel(dialCentre + Vec2(-r * 0.4f, r * 0.4f));  // 87 %: past the 70 % fill
    EXPECT_GT(filled.g, filled.r + 60) << "the filled part is green";
    EXPECT_GT(unfilled.r, 180) << "the unfilled part shows the white panel";
    const Rgba panel = Pixel(Vec2(l.panelMin.x + l.panelRadius, (l.panelMin.y + l.panelMax.y) * 0.5f));
    EXPECT_GT(panel.sum(), 3 * 220) << "the panel is white";
    const Rgba corner = Pixel(l.panelMin + Vec2(1.f));
    EXPECT_LT(corner.sum(), panel.sum() - 30) << "the rounded corner leaves the very corner out";

    // The caption: text pixels differ from the sky in its box, in the Latin half and in the Chinese half.
    const Vec2 size = renderer->painter()->MeasureText(testscene::kCaption, l.fontSize);
    const Vec2 latin = renderer->painter()->MeasureText("Bulwark ", l.fontSize);
    const float left = kWidth * 0.5f - size.x * 0.5f;
    const float y0 = (l.textMin.y + l.textMax.y) * 0.5f - size.y * 0.5f;
    auto changed = [&](float x0, float x1) {
        int n = 0;
        for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + size.y); ++y) {
            const Rgba sky = At(pixels, kWidth, kHeight, 2, y);
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const Rgba p = At(pixels, kWidth, kHeight, x, y);
                if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 90) ++n;
            }
        }
        return n;
    };
    const int latinPixels = changed(left, left + latin.x);
    const int chinesePixels = changed(left + latin.x, left + size.x);
    EXPECT_GT(latinPixels, 200);
    EXPECT_GT(chinesePixels, 200);
    EXPECT_EQ(changed(0.f, left - 6.f), 0) << "nothing left of the caption";

    EXPECT_GT(renderer->stats().particles, 1);
    EXPECT_EQ(renderer->stats().shadows, 1);
}

}  // namespace
