// Drawing details on a real (offscreen) context: axes, sorting, render
// textures, pictures and the interface painter.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/Png.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/res/Resources.h"
#include "engine/scene/World.h"
#include "tests/engine/render/GlFixture.h"

using namespace engine;
using testgl::At;
using testgl::Rgba;

namespace {

// Draws small scenes through the real renderer and judges them by the pixels read back. SetUp
// needs the shared window of the base fixture, then adds a renderer and a camera at the origin
// looking along +z, with black behind everything, so an undrawn pixel sums to 0. Tests add boxes
// to the world or set an overlay callback, call Frame to step and read the framebuffer, and sample
// it with At or Find. The world is new for each test while the GL window is shared.
class DrawingTest : public testgl::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        renderer = &world.AddService<Renderer>(world);
        ASSERT_TRUE(renderer->gpu());
        // Both sizes are equal, so positions given to the overlay match pixels read back one to
        // one.
        renderer->SetSurface(Vec2(kWidth, kHeight), Vec2(kWidth, kHeight));
        Node* n = world.CreateNode("Camera");
        camera = n->AddComponent<Camera>();
        camera->background = CameraBackground::SolidColor;
        camera->clearColor = {0.f, 0.f, 0.f, 1.f};
    }
    // An unlit box of one colour, so its pixels read back as exactly that colour.
    Node* Box(const char* name, Vec3 pos, Vec4 color, float size = 1.f) {
        Node* n = world.CreateNode(name);
        n->localPosition = pos;
        auto mat = Material::Make(color);
        // Lighting would shade the faces differently and the exact colour comparisons would fail.
        mat->unlit = true;
        n->AddComponent<MeshRenderer>(MakeBox(Vec3(size)), mat);
        return n;
    }
    std::vector<uint8_t> Frame() {
        world.Frame(1.f / 60.f);
        return renderer->ReadFramebuffer();
    }
    // Where the colour is on screen: the mean pixel position of pixels close to it (bottom-left origin).
    static std::optional<Vec2> Find(const std::vector<uint8_t>& px, int w, int h, Rgba want) {
        Vec2 sum(0.f);
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba p = At(px, w, h, x, y);
                // Compares the summed channel differences and ignores alpha; under 30 allows for
                // rounding but keeps the pure test colours apart.
                if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 30) {
                    sum += Vec2(x, y);
                    ++n;
                }
            }
        // No match gives an empty result instead of a division by zero, which tests also use to
        // show that something was not drawn.
        if (n == 0) return std::nullopt;
        return sum / float(n);
    }

    World world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

// Every drawn frame is fenced, and the loop never gets more than two frames ahead of the GPU.
TEST_F(DrawingTest, FramesAreFencedAndAtMostTwoAreInFlight) {
    Box("Box", Vec3(0, 0, -5), Vec4(1, 0, 0, 1));
    for (int frame = 1; frame <= 6; ++frame) {
        world.Frame(1.f / 60.f);
        // Read after the frame has ended, so the fence just inserted counts: one is the least
        // possible, even for the first frame.
        EXPECT_GE(renderer->stats().framesInFlight, 1) << "frame " << frame << " has its fence";
        EXPECT_LE(renderer->stats().framesInFlight, 2);
    }
}

// On request the renderer steps frames without drawing them and draws the one asked for; the camera is sized
// to the surface on every frame all the same.
TEST_F(DrawingTest, OnRequestOnlyTheFramesAskedForAreDrawn) {
    Node* box = Box("Ahead", {0.f, 0.f, 10.f}, {0.f, 0.f, 1.f, 1.f});
    ASSERT_TRUE(Find(Frame(), kWidth, kHeight, {0, 0, 255, 255}));
    renderer->SetDrawOnRequest(true);
    box->SetActive(false);
    renderer->SetSurface(Vec2(kWidth / 2, kHeight / 2), Vec2(kWidth / 2, kHeight / 2));
    world.Frame(1.f / 60.f);
    EXPECT_EQ(camera->viewportSize, Vec2(kWidth / 2, kHeight / 2));
    renderer->SetSurface(Vec2(kWidth, kHeight), Vec2(kWidth, kHeight));
    EXPECT_TRUE(Find(Frame(), kWidth, kHeight, {0, 0, 255, 255})) << "not drawn: the last picture stays";
    EXPECT_EQ(renderer->stats().meshes, 0);
    renderer->DrawNextFrame();
    EXPECT_FALSE(Find(Frame(), kWidth, kHeight, {0, 0, 255, 255})) << "drawn when asked";
    box->SetActive(true);
    EXPECT_FALSE(Find(Frame(), kWidth, kHeight, {0, 0, 255, 255})) << "for one frame";
}

// The programs are built at their first use: frames drawn with none of them (an empty sky, no interface) come
// first, then a mesh and the interface appear and draw in the same frame as every later one.
TEST_F(DrawingTest, WhatFirstAppearsAfterEmptyFramesIsDrawn) {
    camera->background = CameraBackground::SkyGradient;
    camera->skyTop = {0.f, 1.f, 0.f};
    camera->skyHorizon = {0.f, 0.f, 0.f};  // also the clear colour: only the sky's program makes the top green
    for (int frame = 0; frame < 2; ++frame) {
        const auto px = Frame();
        EXPECT_GT(At(px, kWidth, kHeight, 270, kHeight - 10).g, 100) << "frame " << frame;
        EXPECT_EQ(At(px, kWidth, kHeight, 50, 50).r, 0) << "frame " << frame;
    }
    EXPECT_EQ(renderer->stats().meshes, 0);
    Box("Ahead", {0.f, 0.f, 10.f}, {0.f, 0.f, 1.f, 1.f});
    renderer->SetOverlay([](UiPainter& p) {
        UiImageDraw d;
        d.min = {0.f, 0.f};
        d.max = {100.f, 100.f};
        d.color = {1.f, 0.f, 0.f, 1.f};
        p.DrawImage(d);
    });
    for (int frame = 0; frame < 2; ++frame) {
        const auto px = Frame();
        EXPECT_TRUE(Find(px, kWidth, kHeight, {0, 0, 255, 255})) << "frame " << frame;
        EXPECT_EQ(At(px, kWidth, kHeight, 50, 50).r, 255) << "frame " << frame;
    }
}

TEST_F(DrawingTest, PlusXIsScreenRightAndPlusYIsScreenUp) {
    Box("Right", {2.f, 0.f, 10.f}, {1.f, 0.f, 0.f, 1.f});
    Box("Up", {0.f, 2.f, 10.f}, {0.f, 1.f, 0.f, 1.f});
    Box("Ahead", {0.f, 0.f, 10.f}, {0.f, 0.f, 1.f, 1.f});
    Box("Behind", {0.f, 0.f, -10.f}, {1.f, 1.f, 1.f, 1.f});
    const auto px = Frame();
    const auto right = Find(px, kWidth, kHeight, {255, 0, 0, 255});
    const auto up = Find(px, kWidth, kHeight, {0, 255, 0, 255});
    const auto ahead = Find(px, kWidth, kHeight, {0, 0, 255, 255});
    ASSERT_TRUE(right && up && ahead);
    EXPECT_GT(right->x, kWidth * 0.5f + 20.f);
    EXPECT_NEAR(right->y, kHeight * 0.5f, 3.f);
    EXPECT_GT(up->y, kHeight * 0.5f + 20.f);
    EXPECT_NEAR(up->x, kWidth * 0.5f, 3.f);
    EXPECT_NEAR(ahead->x, kWidth * 0.5f, 3.f);
    EXPECT_FALSE(Find(px, kWidth, kHeight, {255, 255, 255, 255})) << "what is behind the camera is not drawn";
    // The camera's own projection agrees with the pixels.
    const auto projected = camera->WorldToScreenPoint({2.f, 0.f, 10.f});
    ASSERT_TRUE(projected);
    // Find averages the visible pixels, including a strip of the box's side, so its mean is
    // slightly off the projected centre and needs the 3 pixel margin.
    EXPECT_NEAR(projected->x, right->x, 3.f);
}

// A kick shifts and zooms the drawn picture only: the camera and its projection of the world stay put.
TEST_F(DrawingTest, AViewKickMovesThePictureButNotTheCamera) {
    Box("Ahead", {0.f, 0.f, 10.f}, {0.f, 0.f, 1.f, 1.f});
    Box("Right", {1.2f, 0.f, 10.f}, {1.f, 0.f, 0.f, 1.f}, 0.4f);
    const Rgba blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    const auto still = Frame();
    const auto centre = Find(still, kWidth, kHeight, blue);
    const auto right = Find(still, kWidth, kHeight, red);
    ASSERT_TRUE(centre && right);
    const Vec3 cameraAt = camera->node().position();
    const auto projected = camera->WorldToScreenPoint({1.2f, 0.f, 10.f});

    renderer->SetViewKick({.shift = {6.f, -4.f}});
    const auto shifted = Find(Frame(), kWidth, kHeight, blue);
    ASSERT_TRUE(shifted);
    EXPECT_NEAR(shifted->x - centre->x, 6.f, 1.f);
    EXPECT_NEAR(shifted->y - centre->y, -4.f, 1.f);

    // A zoom about the blue box's centre leaves it there and pushes the red one out by the zoom.
    renderer->SetViewKick({.zoom = 1.3f, .centre = *centre});
    const auto px = Frame();
    const auto zoomedCentre = Find(px, kWidth, kHeight, blue);
    const auto zoomedRight = Find(px, kWidth, kHeight, red);
    ASSERT_TRUE(zoomedCentre && zoomedRight);
    EXPECT_NEAR(zoomedCentre->x, centre->x, 1.f);
    EXPECT_NEAR(zoomedRight->x - centre->x, 1.3f * (right->x - centre->x), 2.f);

    EXPECT_EQ(camera->node().position(), cameraAt);
    const auto projectedNow = camera->WorldToScreenPoint({1.2f, 0.f, 10.f});
    ASSERT_TRUE(projected && projectedNow);
    EXPECT_EQ(projectedNow->x, projected->x) << "what reads the camera sees the unkicked view";
    renderer->SetViewKick({});
    EXPECT_NEAR(Find(Frame(), kWidth, kHeight, blue)->x, centre->x, 0.5f);
}

TEST_F(DrawingTest, AspectFollowsTheWindowAndCullingKeepsFrontFaces) {
    Box("Ahead", {0.f, 0.f, 10.f}, {0.f, 0.f, 1.f, 1.f}, 2.f);
    renderer->SetSurface(Vec2(kWidth, kHeight / 2), Vec2(kWidth, kHeight / 2));  // a landscape-ish half
    world.Frame(1.f / 60.f);
    // The aspect is checked after a frame has run with the new surface: 540 / 480 = 1.125.
    EXPECT_FLOAT_EQ(camera->aspect(), float(kWidth) / (kHeight / 2));
    const auto px = renderer->ReadFramebuffer();
    ASSERT_EQ(px.size(), size_t(kWidth) * (kHeight / 2) * 4);
    const auto centre = Find(px, kWidth, kHeight / 2, {0, 0, 255, 255});
    ASSERT_TRUE(centre) << "the box's faces towards the camera survive back-face culling";
    EXPECT_NEAR(centre->x, kWidth * 0.5f, 3.f);
    // The surface is now 480 high, so its middle is y = 240, a quarter of kHeight.
    EXPECT_NEAR(centre->y, kHeight * 0.25f, 3.f);
}

TEST_F(DrawingTest, TransparentMeshesBlendBackToFrontAndOnTopDrawsOverEverything) {
    Box("Wall", {0.f, 0.f, 12.f}, {1.f, 1.f, 1.f, 1.f}, 4.f);
    // The near box is created before the far one, so drawing in creation order would blend them
    // the wrong way round and fail below.
    Node* nearGlass = Box("Near", {0.f, 0.f, 8.f}, {1.f, 0.f, 0.f, 0.5f}, 1.f);
    Node* farGlass = Box("Far", {0.f, 0.f, 9.f}, {0.f, 0.f, 1.f, 0.5f}, 1.f);
    (void)farGlass;
    auto px = Frame();
    // Far blue over white, then near red over that: red dominates the centre, blue shows under it.
    Rgba c = At(px, kWidth, kHeight, kWidth / 2, kHeight / 2);
    // White under half blue gives (0.5, 0.5, 1); half red over that gives (0.75, 0.25, 0.5), about
    // (191, 64, 128). In the opposite order red and blue would swap to about 128 and 191, far
    // outside the margin of 6.
    EXPECT_NEAR(c.r, 255 * 0.5 + 0.5 * 0.5 * 255, 6);
    EXPECT_NEAR(c.b, 0.5 * (0.5 * 255 + 0.5 * 255), 6);
    EXPECT_NEAR(c.g, 0.25 * 255, 6);

    // Marked on top, a mesh hidden behind the wall is drawn over it.
    nearGlass->SetActive(false);
    Node* hidden = Box("Dot", {0.f, 0.f, 20.f}, {0.f, 1.f, 0.f, 1.f}, 1.f);
    px = Frame();
    // The far glass is still active and tints the white wall to about (128, 128, 255), so green
    // stays below 200 unless the dot shows through.
    EXPECT_LT(At(px, kWidth, kHeight, kWidth / 2, kHeight / 2).g, 200) << "hidden behind the wall";
    hidden->GetComponent<MeshRenderer>()->drawOnTop = true;
    px = Frame();
    // Nearly full green means the dot is also drawn over the blue glass, not just over the wall.
    EXPECT_GT(At(px, kWidth, kHeight, kWidth / 2, kHeight / 2).g, 250);
}

TEST_F(DrawingTest, InactiveNodesAndDisabledRenderersAreNotDrawn) {
    Node* a = Box("A", {0.f, 0.f, 10.f}, {1.f, 0.f, 0.f, 1.f});
    Node* b = Box("B", {0.f, 0.f, 10.f}, {0.f, 1.f, 0.f, 1.f});
    a->SetActive(false);
    b->GetComponent<MeshRenderer>()->SetEnabled(false);
    const auto px = Frame();
    // Either box alone would cover the centre, so black there proves that both ways of switching
    // off work.
    EXPECT_EQ(At(px, kWidth, kHeight, kWidth / 2, kHeight / 2).sum(), 0);
}

TEST_F(DrawingTest, MaterialTexturesFollowTheirOffsetAndRepeat) {
    const uint8_t redGreen[] = {255, 0, 0, 255, 0, 255, 0, 255};  // u < 0.5 red, u > 0.5 green
    auto mat = Material::Make(Vec4(1.f));
    mat->unlit = true;
    mat->texture = renderer->pictures().FromPixels(2, 1, redGreen);
    Node* plane = world.CreateNode("Plane");
    plane->AddComponent<MeshRenderer>(MakePlane({2.f, 2.f}), mat);
    camera->node().localPosition = {0.f, 4.f, 0.f};
    camera->node().LookAt(Vec3(0.f));
    // Goes through the camera's projection, so the test need not know which way LookAt turns the
    // picture when looking straight down. The point must be in front of the camera, as the result
    // is used directly.
    auto colourAt = [&](const std::vector<uint8_t>& px, float x) {
        const auto s = camera->WorldToScreenPoint({x, 0.f, 0.f});
        return At(px, kWidth, kHeight, int(s->x), int(s->y));
    };
    auto px = Frame();
    // x = -0.5 and 0.5 fall on u = 0.25 and 0.75, the centres of the two texels, where filtering
    // does not mix red with green.
    EXPECT_GT(colourAt(px, -0.5f).r, 250);
    EXPECT_GT(colourAt(px, 0.5f).g, 250);
    // Changing the shared material is enough, since the renderer has no instance of its own. u =
    // 0.25 becomes 0.75 (green), and 0.75 becomes 1.25, which repeats as 0.25 (red).
    mat->textureOffset = {0.5f, 0.f};  // half a turn: the halves swap, wrapping round
    px = Frame();
    EXPECT_GT(colourAt(px, -0.5f).g, 250);
    EXPECT_GT(colourAt(px, 0.5f).r, 250);
}

TEST_F(DrawingTest, RenderToTextureDrawsOnlyTheSubtreeTheRightWayUp) {
    Node* icon = world.CreateNode("Icon");
    icon->localPosition = {100.f, 0.f, 0.f};
    // Boxes are placed in world coordinates first and parented afterwards, so this relies on
    // SetParent keeping the world position; otherwise Body would end up at x = 200, out of the
    // icon camera's view.
    Box("Body", {100.f, 0.f, 5.f}, {1.f, 0.f, 0.f, 1.f})->SetParent(icon);
    Box("Top", {100.f, 1.2f, 5.f}, {0.f, 1.f, 0.f, 1.f}, 0.6f)->SetParent(icon);
    // One unit beside Body, well within the icon camera's view, so the subtree limit is what must
    // keep it out of the picture.
    Box("Elsewhere", {101.f, 0.f, 5.f}, {0.f, 0.f, 1.f, 1.f});
    Node* camNode = world.CreateNode("IconCamera");
    camNode->localPosition = {100.f, 0.3f, 0.f};
    Camera* iconCam = camNode->AddComponent<Camera>();
    iconCam->background = CameraBackground::SolidColor;
    // Zero alpha makes pixels that no mesh covers transparent in the result.
    iconCam->clearColor = {0.f, 0.f, 0.f, 0.f};
    iconCam->SetEnabled(false);  // not the main camera

    auto target = renderer->CreateRenderTexture(64, 64);
    ASSERT_TRUE(target);
    ASSERT_TRUE(renderer->RenderToTexture(*target, *icon, *iconCam));
    const auto px = target->ReadPixels();  // top row first
    ASSERT_EQ(px.size(), 64u * 64u * 4u);
    auto rgba = [&](int x, int rowFromTop) {
        const size_t i = (size_t(rowFromTop) * 64 + x) * 4;
        return Rgba{px[i], px[i + 1], px[i + 2], px[i + 3]};
    };
    // The camera sits 0.3 above Body's centre, so Body appears slightly below the middle: row 36
    // of 64, counted from the top.
    EXPECT_GT(rgba(32, 36).r, 250);
    EXPECT_EQ(rgba(32, 36).a, 255);
    EXPECT_EQ(rgba(1, 1).a, 0) << "the background stays transparent for icons";
    bool greenAbove = false;
    // Body stays below row 28, so green in these rows can come from Top alone; a picture upside
    // down would have it in the lower half.
    for (int row = 0; row < 28; ++row) greenAbove |= rgba(32, row).g > 250;
    EXPECT_TRUE(greenAbove) << "+y is at the top of the picture";
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) ASSERT_LT(rgba(x, row).b, 100) << "a node outside the subtree was drawn";
    EXPECT_EQ(target->picture().width, 64);
    EXPECT_NE(target->picture().texture, 0u);
}

// A texture bound for reading while it is the drawing target is a feedback loop: WebGL refuses every draw
// of it (blank item pictures in a browser), desktop drivers happen to draw. Neither making the target nor
// the interface having shown it (which leaves it bound) may leave it bound when the drawing into it runs.
TEST_F(DrawingTest, ARenderTextureIsNotBoundForReadingWhileDrawnInto) {
    using GetIntegerv = void (*)(unsigned, int*);
    using BindTexture = void (*)(unsigned, unsigned);
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    auto bindTexture = reinterpret_cast<BindTexture>(SDL_GL_GetProcAddress("glBindTexture"));
    ASSERT_TRUE(getIntegerv && bindTexture);
    constexpr unsigned kTexture2d = 0x0DE1, kTextureBinding2d = 0x8069;
    auto boundNow = [&] {
        int bound = 0;
        getIntegerv(kTextureBinding2d, &bound);
        return static_cast<unsigned>(bound);
    };

    Node* icon = world.CreateNode("Icon");
    Box("Body", {100.f, 0.f, 5.f}, {1.f, 0.f, 0.f, 1.f})->SetParent(icon);
    Node* camNode = world.CreateNode("IconCamera");
    camNode->localPosition = {100.f, 0.f, 0.f};
    Camera* iconCam = camNode->AddComponent<Camera>();
    iconCam->SetEnabled(false);
    auto target = renderer->CreateRenderTexture(32, 32);
    ASSERT_TRUE(target);
    const unsigned texture = target->picture().texture;
    EXPECT_NE(boundNow(), texture) << "made";
    ASSERT_TRUE(renderer->RenderToTexture(*target, *icon, *iconCam));
    EXPECT_NE(boundNow(), texture) << "drawn into once";
    bindTexture(kTexture2d, texture);  // as the interface leaves it after showing the picture
    ASSERT_TRUE(renderer->RenderToTexture(*target, *icon, *iconCam));
    EXPECT_NE(boundNow(), texture) << "drawn into again after being shown";
    EXPECT_GT(At(target->ReadPixels(), 32, 32, 16, 16).r, 250);
}

TEST_F(DrawingTest, PicturesFromPixelsDrawTopRowAtTheTop) {
    // 2 x 2: red, green on the top row; blue, white below.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const UiPicture pic = renderer->pictures().FromPixels(2, 2, rgba);
    ASSERT_NE(pic.texture, 0u);
    renderer->SetOverlay([&](UiPainter& p) {
        UiImageDraw d;
        d.min = {100.f, 100.f};
        d.max = {300.f, 300.f};
        d.picture = pic;
        p.DrawImage(d);
    });
    const auto px = Frame();
    // Each source pixel covers 100 x 100 on screen. The samples lie 10 pixels in from the outer
    // corners, away from the seams where filtering could mix colours; a vertical flip would put
    // blue at the top left.
    const Rgba topLeft = At(px, kWidth, kHeight, 110, 290), bottomRight = At(px, kWidth, kHeight, 290, 110);
    EXPECT_GT(topLeft.r, 250);
    EXPECT_LT(topLeft.g, 5);
    EXPECT_GT(bottomRight.sum(), 760);
    renderer->pictures().Release(pic);
}

TEST_F(DrawingTest, AMissingPictureIsWhiteAndLoggedOnce) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "bulwark_pictures_test";
    fs::create_directories(dir / "Icons");
    Resources res(dir);
    res.AddRoot("Icons");
    Log::Clear();
    const UiPicture a = renderer->pictures().Load(&res, "Icons/none");
    // Taken between the two loads, so the last check catches a second message while allowing the
    // first load to log more than one.
    const long long after = Log::count();
    const UiPicture b = renderer->pictures().Load(&res, "Icons/none");
    EXPECT_EQ(a.width, 1);
    EXPECT_EQ(a.height, 1);
    EXPECT_NE(a.texture, 0u);
    EXPECT_EQ(b.texture, a.texture);
    EXPECT_GE(after, 1);
    EXPECT_EQ(Log::count(), after) << "logged once, not on every load";
}

TEST_F(DrawingTest, PngPicturesLoadByResourcePath) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "bulwark_pictures_test";
    fs::create_directories(dir / "Icons");
    // The size is not square, so swapped width and height would be noticed. Zeroed first, then the
    // loop sets green and alpha of each four-byte pixel.
    std::vector<uint8_t> rgba(3 * 2 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 3] = 255;  // green
    ASSERT_TRUE(SavePng((dir / "Icons" / "leaf.png").string(), 3, 2, rgba));
    Resources res(dir);
    res.AddRoot("Icons");
    // The path is relative to the resource folder and has no file extension.
    const UiPicture p = renderer->pictures().Load(&res, "Icons/leaf");
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
}

TEST_F(DrawingTest, ClippingCutsDrawsToTheRectangle) {
    renderer->SetOverlay([](UiPainter& p) {
        p.PushClip({0.f, 0.f}, {200.f, 960.f});
        p.PushClip({100.f, 0.f}, {540.f, 960.f});  // nested: only 100..200 remains
        UiImageDraw d;
        d.min = {0.f, 0.f};
        d.max = {540.f, 960.f};
        d.color = {1.f, 1.f, 1.f, 1.f};
        p.DrawImage(d);
        p.PopClip();
        p.PopClip();
    });
    const auto px = Frame();
    // x = 50 is inside the outer rectangle but outside the inner one, and x = 250 the reverse, so
    // each clip is shown to count. Inside, white sums to 3 x 255 = 765.
    EXPECT_EQ(At(px, kWidth, kHeight, 50, 500).sum(), 0);
    EXPECT_EQ(At(px, kWidth, kHeight, 150, 500).sum(), 765);
    EXPECT_EQ(At(px, kWidth, kHeight, 250, 500).sum(), 0);
}

TEST_F(DrawingTest, FillsShowTheirAmountFromTheirOrigin) {
    struct Case {
        FillMethod fill;
        int origin;
        bool clockwise;
        Vec2 shown, hidden;  // points of the 200 x 200 square at (100, 100), filled 40 %
    };
    // For straight fills 40 % of 200 is 80 pixels: origin 0 horizontally shows x from 100 to 180,
    // origin 1 from 220 to 300. For radial fills it is 144 degrees about (200, 200): from the top
    // clockwise, (260, 250) lies at about 50 degrees and shows, while (140, 250) lies at about 310
    // and does not.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, {120, 200}, {220, 200}},
        {FillMethod::Horizontal, 1, true, {280, 200}, {180, 200}},
        {FillMethod::Vertical, 0, true, {200, 120}, {200, 220}},
        {FillMethod::Vertical, 1, true, {200, 280}, {200, 180}},
        {FillMethod::Radial360, 2, true, {260, 250}, {140, 250}},   // from the top, clockwise: right side first
        {FillMethod::Radial360, 2, false, {140, 250}, {260, 250}},  // counter-clockwise: left side first
        {FillMethod::Radial360, 0, true, {140, 150}, {260, 150}},   // from the bottom, clockwise: left side first
    };
    for (const Case& c : cases) {
        // Setting the overlay replaces the previous one, so each frame holds a single fill.
        renderer->SetOverlay([&](UiPainter& p) {
            UiImageDraw d;
            d.min = {100.f, 100.f};
            d.max = {300.f, 300.f};
            d.fill = c.fill;
            d.fillAmount = 0.4f;
            d.fillOrigin = c.origin;
            d.fillClockwise = c.clockwise;
            p.DrawImage(d);
        });
        const auto px = Frame();
        EXPECT_EQ(At(px, kWidth, kHeight, int(c.shown.x), int(c.shown.y)).sum(), 765)
            << "fill " << int(c.fill) << " origin " << c.origin << " clockwise " << c.clockwise;
        EXPECT_EQ(At(px, kWidth, kHeight, int(c.hidden.x), int(c.hidden.y)).sum(), 0)
            << "fill " << int(c.fill) << " origin " << c.origin << " clockwise " << c.clockwise;
    }
}

TEST_F(DrawingTest, RotationTurnsAboutThePivotCounterClockwise) {
    renderer->SetOverlay([](UiPainter& p) {
        UiImageDraw d;  // a bar to the right of the pivot, turned 90 degrees: it points up
        d.min = {270.f, 470.f};
        d.max = {470.f, 490.f};
        d.pivot = {270.f, 480.f};
        d.rotationDegrees = 90.f;
        p.DrawImage(d);
    });
    const auto px = Frame();
    // The turned bar covers x 260 to 280 and y 480 to 680. A clockwise turn would send it down to
    // y = 280 instead, and (400, 480) would be lit only if it had not turned.
    EXPECT_EQ(At(px, kWidth, kHeight, 270, 600).sum(), 765);
    EXPECT_EQ(At(px, kWidth, kHeight, 400, 480).sum(), 0);
}

TEST_F(DrawingTest, UnchangedLabelsAreRenderedOnceAndStaleOnesEvicted) {
    // The cast holds because this renderer has a GPU context; the null backend has no painter at
    // all.
    auto* painter = static_cast<GlUiPainter*>(renderer->painter());
    float alpha = 1.f;
    std::string caption = "Level 3";
    // Alpha and caption are captured by reference, so later frames draw the changed values without
    // a new overlay. They must outlive the frames that use them.
    renderer->SetOverlay([&](UiPainter& p) {
        UiTextDraw t;
        t.utf8 = caption;
        t.min = {0.f, 400.f};
        t.max = {540.f, 500.f};
        t.color = {1.f, 1.f, 1.f, alpha};
        p.DrawText(t);
    });
    for (int i = 0; i < 5; ++i) {
        alpha = 1.f - 0.1f * i;  // fading is done on the quad, not by rendering again
        world.Frame(1.f / 60.f);
    }
    // Five frames with alpha from 1.0 down to 0.6 share one texture, so colour alpha must not be
    // part of what identifies a cached label.
    EXPECT_EQ(painter->textTextures().renders(), 1);
    caption = "Level 4";
    world.Frame(1.f / 60.f);
    EXPECT_EQ(painter->textTextures().renders(), 2);
    renderer->SetOverlay(nullptr);
    // With no overlay the labels go unused; frames must keep running for them to age, and 31
    // beyond kKeepFrames leave room for a clean-up that does not run on every frame.
    for (long long i = 0; i <= TextTextures::kKeepFrames + 30; ++i) world.Frame(1.f / 60.f);
    EXPECT_EQ(painter->textTextures().size(), 0u);
}

}  // namespace
