// The sample screen drawn for real (SDL's offscreen driver, software OpenGL), saved
// as a PNG and checked for what must be in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiSample.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int kWidth = 540, kHeight = 960;  // the program's default window: half the reference canvas

struct Rgba {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class UiScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetEcho(false);
        WindowOptions o;
        o.visible = false;
        o.vsync = false;
        o.width = kWidth;
        o.height = kHeight;
        // Held for the whole program: closing it would unload the GL driver, whose own allocations the leak
        // checker could then no longer name (nor tests/support/gl-driver.supp suppress).
        static auto* held = new std::unique_ptr<Window>(Window::Open(o));
        window = held->get();
        ASSERT_TRUE(window) << "no OpenGL context through SDL_VIDEODRIVER=offscreen";
    }
    void TearDown() override {
        SetColors({});
        Log::SetEcho(true);
    }

    void Render() {
        World world;
        UiSystem& ui = world.AddService<UiSystem>(world);
        Renderer& renderer = world.AddService<Renderer>(world);
        ASSERT_TRUE(renderer.gpu());
        world.CreateNode("Main Camera")->AddComponent<Camera>();
        const Vec2 size(kWidth, kHeight);
        renderer.SetSurface(size, size);
        ui.SetScreenSize(kWidth, kHeight);
        renderer.SetOverlay([&ui](UiPainter& p) { ui.Draw(p); });
        // The toolkit paints with the colours the program sets: here a green accent and a dark blue ink.
        UiColors colors;
        colors.accent = Rgb(0x4CD964);
        colors.accentEdge = Rgb(0x2E9E46);
        colors.ink = Rgb(0x1B2A41);
        SetColors(colors);
        canvas = BuildUiSample(world);
        // A red bar turned 30 degrees about its left end, to pin the turn's direction on screen.
        Image* bar = MakeImage(canvas, "Turned", Placement::At(Vec2(0.f, 0.f), Vec2(60.f, 200.f), Vec2(240.f, 24.f)),
                               Rgb(0xFF0000));
        RectOf(bar->node()).pivot = Vec2(0.f, 0.5f);
        RectOf(bar->node()).SetRotation(30.f);
        turnedEnd = ui.CanvasToScreen(RectOf(bar->node()).LocalToCanvas(Vec2(220.f, 0.f)));
        turnedMirror =
            ui.CanvasToScreen(RectOf(bar->node()).LocalToCanvas(Vec2(0.f)) + Vec2(220.f * 0.866f, -220.f * 0.5f));
        for (int i = 0; i < 2; ++i) world.Frame(1.f / 60.f);
        pixels = renderer.ReadFramebuffer();
        ASSERT_EQ(pixels.size(), size_t(kWidth) * kHeight * 4);
        const auto file = std::filesystem::temp_directory_path() / "bulwark_ui_sample.png";
        EXPECT_TRUE(SavePng(file.string(), kWidth, kHeight, pixels));
        // Where things are, read while the world lives (canvas pixels, then window pixels).
        auto centreOf = [&](const char* path) {
            Node* n = canvas->Find(path);
            EXPECT_NE(n, nullptr) << path;
            return n ? ui.CanvasToScreen(RectOf(*n).worldRect().center()) : Vec2(0.f);
        };
        auto rectOf = [&](const char* path) {
            Node* n = canvas->Find(path);
            EXPECT_NE(n, nullptr) << path;
            UiRect r = n ? RectOf(*n).worldRect() : UiRect{};
            return UiRect{ui.CanvasToScreen(r.min), ui.CanvasToScreen(r.max)};
        };
        face = rectOf("Panel/CONTINUE/Face");
        panel = rectOf("Panel");
        heading = rectOf("Panel/Heading");
        unlock = rectOf("Panel/Unlock Progress");
        coverCentre = centreOf("Panel/Cover");
        coverRadius = rectOf("Panel/Cover").size().x * 0.5f;
        switchTrack = rectOf("Panel/Sound Switch/Checkmark");
    }
    Rgba Pixel(Vec2 p) const {
        const int x = int(p.x), y = int(p.y);
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) {
            ADD_FAILURE() << "off screen: " << x << ", " << y;
            return {};
        }
        const size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;  // rows top first
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    Window* window = nullptr;
    Node* canvas = nullptr;
    std::vector<uint8_t> pixels;
    UiRect face, panel, heading, unlock, switchTrack;
    Vec2 coverCentre{0.f}, turnedEnd{0.f}, turnedMirror{0.f};
    float coverRadius = 0.f;
};

TEST_F(UiScreenshot, TheSampleScreenShowsItsPieces) {
    Render();
    const Rgba green = Pixel(Vec2(face.min.x + 12.f, face.center().y));
    EXPECT_GT(green.g, green.r + 80) << "the primary button's face is green";
    EXPECT_GT(green.g, green.b + 60);
    const Rgba edge = Pixel(Vec2(face.center().x, face.min.y - 3.f));
    EXPECT_LT(edge.sum(), green.sum() - 40) << "with a darker edge below it";

    const Rgba white = Pixel(Vec2(panel.min.x + 40.f, panel.center().y));
    EXPECT_GT(white.sum(), 3 * 215) << "the panel is white";
    const Rgba corner = Pixel(panel.min + Vec2(1.5f));
    EXPECT_LT(corner.sum(), white.sum() - 150) << "its rounded corner shows the dim mask";
    const Rgba dimmed = Pixel(Vec2(10.f, 10.f));
    EXPECT_LT(dimmed.sum(), 3 * 120) << "the mask dims the view around the panel";

    // The radial cover: 70 % clockwise from the top is dark, the rest shows the blue icon.
    const float r = coverRadius * 0.75f;
    const Rgba covered = Pixel(coverCentre + Vec2(r * 0.7f, r * 0.7f));  // 12 % round
    const Rgba open = Pixel(coverCentre + Vec2(-r * 0.7f, r * 0.7f));    // 87 % round
    EXPECT_GT(open.b, open.r + 80) << "the uncovered part is the blue icon";
    EXPECT_LT(covered.sum(), open.sum() - 120) << "the covered part is darker";

    // The unlock bar is filled 40 %.
    const Rgba filled = Pixel(Vec2(glm::mix(unlock.min.x, unlock.max.x, 0.2f), unlock.center().y));
    const Rgba empty = Pixel(Vec2(glm::mix(unlock.min.x, unlock.max.x, 0.8f), unlock.center().y));
    EXPECT_GT(filled.g, filled.r + 80);
    EXPECT_LT(std::abs(empty.r - empty.g), 30) << "the rest is the grey track";

    // The switch is on: green track with the knob on the right.
    const Rgba track = Pixel(Vec2(switchTrack.min.x + switchTrack.size().y * 0.5f, switchTrack.center().y));
    const Rgba knob = Pixel(Vec2(switchTrack.max.x - switchTrack.size().y * 0.5f, switchTrack.center().y));
    EXPECT_GT(track.g, track.r + 80);
    EXPECT_GT(knob.sum(), 3 * 230);

    // The heading, "Shield 盾牌", puts dark ink in both halves of its box.
    auto inked = [&](float x0, float x1) {
        int n = 0;
        for (int y = int(heading.min.y); y < int(heading.max.y); ++y)
            for (int x = int(x0); x < int(x1); ++x) n += Pixel(Vec2(float(x), float(y))).sum() < 3 * 120;
        return n;
    };
    const float mid = heading.center().x;
    EXPECT_GT(inked(heading.min.x, mid), 150) << "Latin letters";
    EXPECT_GT(inked(mid, heading.max.x), 150) << "Chinese characters";

    // A turn the layout (and so the pointer) sees as counter-clockwise is drawn counter-clockwise.
    const Rgba end = Pixel(turnedEnd);
    EXPECT_GT(end.r, end.g + 100);
    EXPECT_LT(Pixel(turnedMirror).r, end.r - 60);
}

}  // namespace
