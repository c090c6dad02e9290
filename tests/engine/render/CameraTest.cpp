// Camera math without a context: projection, rays, the main camera, instanced materials.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Checks cameras, material instances and the null renderer on small scenes built in a World, with
// no graphics context. The projection tests set viewportSize by hand and send points to the screen
// and back along rays. The main camera tests change tags, enabled flags and parents, and ask again
// after each change. The last two tests build a World of their own; in the renderer's, a frame is
// what gives the camera its size.
class CameraTest : public ::testing::Test {
protected:
    // Cameras made here sit at the root and, unless turned, look along +z. The order of the calls
    // matters to the main camera tests, where the earlier enabled camera wins if none is tagged.
    Camera* MakeCamera(const char* name, Vec3 pos = Vec3(0.f)) {
        Node* n = w.CreateNode(name);
        n->localPosition = pos;
        return n->AddComponent<Camera>();
    }
    World w;
};

TEST_F(CameraTest, WorldPointsLandWhereAPlayerSeesThem) {
    Camera* c = MakeCamera("Cam");
    // The centre of this view is (270, 480), which the comparisons below use to tell the sides
    // apart.
    c->viewportSize = {540.f, 960.f};
    struct Case {
        Vec3 world;
        bool right, up;
    };
    for (const Case& k :
         {Case{{1, 1, 10}, true, true}, Case{{-1, 1, 10}, false, true}, Case{{1, -1, 10}, true, false}}) {
        const auto s = c->WorldToScreenPoint(k.world);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->x > 270.f, k.right);
        // Screen y grows upwards: a point above the camera's axis lands above 480.
        EXPECT_EQ(s->y > 480.f, k.up);
        // The third coordinate is the distance ahead in world units, not a depth squeezed into 0
        // to 1.
        EXPECT_NEAR(s->z, 10.f, 1e-4f);
    }
    EXPECT_FALSE(c->WorldToScreenPoint({0, 0, -5})) << "behind the camera";
    // Turned 90 degrees about y, the camera looks along +x; what was on its right (+x) is now ahead.
    c->node().SetLocalEulerAngles({0.f, 90.f, 0.f});
    const auto ahead = c->WorldToScreenPoint({10, 0, 0});
    ASSERT_TRUE(ahead);
    EXPECT_NEAR(ahead->x, 270.f, 0.01f);
    const auto right = c->WorldToScreenPoint({10, 0, -2});
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 270.f) << "-z is on the right when looking along +x";
}

TEST_F(CameraTest, ScreenRaysGoBackThroughTheirPoints) {
    Camera* c = MakeCamera("Cam", {1.f, 2.f, -3.f});
    c->node().SetLocalEulerAngles({15.f, 20.f, 0.f});
    c->viewportSize = {540.f, 960.f};
    // The centre, a point near the top left corner and one near the bottom right, so a flipped
    // axis or a wrong aspect would show.
    for (Vec2 pixel : {Vec2(270, 480), Vec2(10, 950), Vec2(500, 30)}) {
        const Ray r = c->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
        // Every point of a ray shares its pixel, so the distance 7 is arbitrary as long as it lies
        // in front of the camera.
        const auto back = c->WorldToScreenPoint(r.origin + r.direction * 7.f);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, pixel.x, 0.05f);
        EXPECT_NEAR(back->y, pixel.y, 0.05f);
    }
    const Ray centre = c->ScreenPointToRay({270, 480});
    EXPECT_NEAR(glm::dot(centre.direction, c->node().forward()), 1.f, 1e-5f);
}

// Framed for 9:16: a taller view sees the same width (a point at the frame's side edge stays at the screen's
// edge), a wider one the same height; rays still go back through their points.
TEST_F(CameraTest, AFramedShapeKeepsItsWidthOnTallerScreens) {
    Camera* c = MakeCamera("Cam");
    c->fitAspect = 9.f / 16.f;
    // 25 degrees is half the vertical field of view. At depth 10 the frame's half width is 0.4663
    // * 0.5625 * 10, about 2.62 units.
    const float halfWidth = std::tan(25.f * kDeg2Rad) * 9.f / 16.f;  // at depth 1, framed at 9:16
    // The aspects are 0.5625, about 0.46 and 0.75: the framed shape itself, a taller screen and a
    // wider one. On the 720 wide screen the frame's edge lands at 360 + 360 * 0.5625 / 0.75 = 630,
    // short of 720.
    for (Vec2 size : {Vec2(540, 960), Vec2(540, 1170), Vec2(720, 960)}) {
        SCOPED_TRACE(size.y);
        c->viewportSize = size;
        const auto edge = c->WorldToScreenPoint({halfWidth * 10.f, 0.f, 10.f});
        ASSERT_TRUE(edge);
        // The framed shape has to pass the equal branch here and in the height check below, so the
        // small tolerance keeps rounding from sending it to the wrong one.
        if (size.x / size.y <= 9.f / 16.f + 1e-4f)
            EXPECT_NEAR(edge->x, size.x, 0.05f) << "the framed width fills the screen";
        else
            EXPECT_LT(edge->x, size.x - 50.f) << "a wider screen sees more at the sides";
        const auto top = c->WorldToScreenPoint({0.f, std::tan(25.f * kDeg2Rad) * 10.f, 10.f});
        ASSERT_TRUE(top);
        if (size.x / size.y >= 9.f / 16.f - 1e-4f)
            EXPECT_NEAR(top->y, size.y, 0.05f) << "the framed height fills the screen";
        else
            EXPECT_LT(top->y, size.y - 50.f) << "a taller screen sees more above and below";
        const Ray r = c->ScreenPointToRay({10.f, size.y - 20.f});
        const auto back = c->WorldToScreenPoint(r.origin + r.direction * 7.f);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, 10.f, 0.05f);
        EXPECT_NEAR(back->y, size.y - 20.f, 0.05f);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::MainCamera(w), nullptr);
    Camera* first = MakeCamera("First");
    Camera* tagged = MakeCamera("Tagged");
    EXPECT_EQ(Camera::MainCamera(w), first);
    tagged->node().tag = "MainCamera";
    EXPECT_EQ(Camera::MainCamera(w), tagged);
    // A disabled camera loses its claim even with the tag, and the choice falls back to the
    // untagged one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::MainCamera(w), first);
    first->node().SetActive(false);
    EXPECT_EQ(Camera::MainCamera(w), nullptr);
}

// The answer is kept between calls: every change that could alter it must show at once, with no frame run.
TEST_F(CameraTest, TheKeptMainCameraFollowsEveryChangeOfTheCameras) {
    // Held hangs two levels below Rig, so switching Rig off tests a change that touches neither
    // the camera nor its direct parent.
    Node* rig = w.CreateNode("Rig");
    Node* arm = w.CreateNode("Arm", rig);
    Node* heldNode = w.CreateNode("Held", arm);
    Camera* held = heldNode->AddComponent<Camera>();
    Camera* spare = MakeCamera("Spare");
    EXPECT_EQ(Camera::MainCamera(w), held) << "the first enabled one";
    EXPECT_EQ(Camera::MainCamera(w), held) << "asked again: the same";
    spare->node().tag = "MainCamera";
    EXPECT_EQ(Camera::MainCamera(w), spare) << "retagged";
    spare->SetEnabled(false);
    EXPECT_EQ(Camera::MainCamera(w), held) << "disabled";
    spare->SetEnabled(true);
    EXPECT_EQ(Camera::MainCamera(w), spare) << "enabled again";
    spare->node().tag = "Untagged";
    EXPECT_EQ(Camera::MainCamera(w), held) << "untagged";
    rig->SetActive(false);
    EXPECT_EQ(Camera::MainCamera(w), spare) << "an ancestor deactivated";
    rig->SetActive(true);
    EXPECT_EQ(Camera::MainCamera(w), held) << "and activated";
    Node* late = w.CreateNode("Late");
    // The tag is set before there is a camera. It must change nothing by itself, and then count as
    // soon as the component is attached.
    late->tag = "MainCamera";
    EXPECT_EQ(Camera::MainCamera(w), held);
    Camera* tagged = late->AddComponent<Camera>();
    EXPECT_EQ(Camera::MainCamera(w), tagged) << "a camera attached to a tagged node";
    w.Destroy(late);
    EXPECT_EQ(Camera::MainCamera(w), held) << "destroyed: gone at once, before the end of the frame";
    Node* hidden = w.CreateNode("Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(Camera::MainCamera(w), held);
    heldNode->SetParent(hidden);
    EXPECT_EQ(Camera::MainCamera(w), spare) << "moved under an inactive node";
    // Coming back to the root, Held is still ahead of Spare: a change of parent does not cost it
    // its place.
    heldNode->SetParent(nullptr);
    EXPECT_EQ(Camera::MainCamera(w), held) << "and out again";
    w.Frame(1.f / 60.f);
    // Only the component is destroyed this time and its node stays, so the lookup cannot rely on
    // the node going away.
    w.Destroy(held);
    EXPECT_EQ(Camera::MainCamera(w), spare) << "a camera destroyed alone";
    w.Frame(1.f / 60.f);
    // Asked again after the frame, since the answer must also hold once the frame that follows the
    // destruction has run.
    EXPECT_EQ(Camera::MainCamera(w), spare);
}

TEST(MaterialTest, AnInstanceChangesOneRendererOnly) {
    World w;
    auto shared = Material::Make({1.f, 0.f, 0.f, 1.f});
    EXPECT_FALSE(shared->transparent);
    // Make derives the flag from the alpha: 1 is opaque, 0.5 is transparent.
    EXPECT_TRUE(Material::Make({1.f, 1.f, 1.f, 0.5f})->transparent);
    auto* a = w.CreateNode("A")->AddComponent<MeshRenderer>(nullptr, shared);
    auto* b = w.CreateNode("B")->AddComponent<MeshRenderer>(nullptr, shared);
    // Asking for material() gives this renderer its own copy, so the write leaves the shared
    // material alone. Code that only wants to look should use drawnMaterial(), which b does here
    // and still sees alpha 1.
    a->material().color.w = 0.2f;  // a fade on one renderer
    EXPECT_TRUE(a->hasInstance());
    EXPECT_FLOAT_EQ(b->drawnMaterial()->color.w, 1.f);
    EXPECT_FLOAT_EQ(a->drawnMaterial()->color.w, 0.2f);
    EXPECT_FLOAT_EQ(a->drawnMaterial()->color.x, 1.f) << "the copy starts from the shared material";
    a->material().color.y = 1.f;
    // The addresses are compared: a second copy made by a later call would lose the fade set
    // above.
    EXPECT_EQ(a->drawnMaterial(), &a->material()) << "made once, then reused";
}

TEST(NullRendererTest, DrawsNothingButKeepsTheCameraSized) {
    World w;
    Renderer& r = w.AddService<Renderer>(w, Renderer::Backend::Null);
    EXPECT_FALSE(r.gpu());
    EXPECT_EQ(r.painter(), nullptr);
    Camera* c = w.CreateNode("Cam")->AddComponent<Camera>();
    // The surface is set before the frame and the aspect read after it, because the frame carries
    // the size over to the camera.
    r.SetSurface({800.f, 600.f}, {800.f, 600.f});
    w.Frame(0.02f);
    EXPECT_FLOAT_EQ(c->aspect(), 800.f / 600.f);
    EXPECT_TRUE(r.ReadFramebuffer().empty());
    // Without a GPU the result is null, so callers have to check it, while the pictures service
    // below still hands out its white picture.
    EXPECT_EQ(r.CreateRenderTexture(8, 8), nullptr);
    EXPECT_EQ(r.pictures().White().width, 1);
}

}  // namespace
