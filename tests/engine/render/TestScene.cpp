/*
 * Builds a fixed 3D scene out of primitive meshes, a light, a blob shadow and hand-placed
 * particles, and draws an interface overlay for it. Nothing here is random, so each build gives
 * the same content. Build fills the caller's world and hands back the camera and the figure, while
 * the positions a test needs to probe come from the shared constants. The overlay is separate:
 * Layout turns a canvas size into rectangles and DrawOverlay paints exactly those, so a caller
 * using Layout with the same size finds the same spots.
 */
#include "tests/engine/render/TestScene.h"

#include <vector>

#include "engine/fx/ParticleView.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace testscene {

using namespace engine;

namespace {

// Takes red from the top byte, then green, then blue: 0xF5C542 gives 245, 197 and 66, or about
// 0.96, 0.77 and 0.26. Alpha is not part of the number and comes in separately.
Vec4 Hex(unsigned rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}

// A fixed set of particles: one large red one, and a spray of additive sparks.
class StillParticles : public Component, public ParticleView {
public:
    // particleBuffer hands out a view into this vector, so adding particles makes an earlier view
    // stale. Build fills it before any frame runs.
    std::vector<Particle> particles;
    bool glow = false;
    std::span<const Particle> particleBuffer() const override { return particles; }
    bool worldSpace() const override { return true; }
    const Node& viewNode() const override { return node(); }
    bool additive() const override { return glow; }
};

Node* Mesh(World& w, const char* name, MeshPtr mesh, Vec4 color, Vec3 pos, Vec3 euler = Vec3(0.f)) {
    Node* n = w.CreateNode(name);
    n->localPosition = pos;
    n->SetLocalEulerAngles(euler);
    n->AddComponent<MeshRenderer>(std::move(mesh), Material::Make(color));
    return n;
}

// The parts stack without gaps: the top slab spans y -0.35 to 0, the second -0.85 to -0.35, and
// the cone, turned over to point down, -3.45 to -0.85. The walkable top is thus at y = 0, where
// the figure stands; changing one height means moving the parts below it.
MeshPtr Island() {
    return MergeMeshes({
        {MakeCylinder(3.4f, 0.35f, 9), PartTransform({0.f, -0.175f, 1.5f}), Hex(0x7ED957)},
        {MakeCylinder(3.35f, 0.5f, 9), PartTransform({0.f, -0.6f, 1.5f}), Hex(0xA0522D)},
        {MakeCone(3.3f, 2.6f, 9), PartTransform({0.f, -2.15f, 1.5f}, {180.f, 0.f, 0.f}), Hex(0x7A4A24)},
    });
}

// The capsule is 1.1 tall and centred at 0.55, which puts the feet at y = 0. The flattened sphere
// reaches 1.45 + 0.32 * 0.7 = 1.674, just over the head's top at 1.65, so the two surfaces do not
// coincide there.
MeshPtr Figure() {
    return MergeMeshes({
        {MakeCapsule(0.32f, 1.1f, 10, 2), PartTransform({0.f, 0.55f, 0.f}), Hex(0x2E5AAC)},
        {MakeCylinder(0.34f, 0.1f, 10), PartTransform({0.f, 0.6f, 0.f}), Hex(0xF5C542)},
        {MakeSphere(0.3f, 1), PartTransform({0.f, 1.35f, 0.f}), Hex(0xF1C27D)},
        {MakeSphere(0.32f, 1), PartTransform({0.f, 1.45f, 0.f}, Vec3(0.f), {1.f, 0.7f, 1.f}), Hex(0x8A94A6)},
        {MakeCylinder(0.5f, 0.08f, 12), PartTransform({0.f, 0.8f, 0.42f}, {0.f, 90.f, 0.f}), Hex(0xD64545)},
        {MakeCylinder(0.18f, 0.1f, 8), PartTransform({0.f, 0.8f, 0.47f}, {0.f, 90.f, 0.f}), Hex(0xF5C542)},
    });
}

}  // namespace

Scene Build(World& w) {
    Scene s;
    Node* cam = w.CreateNode("Main Camera");
    cam->tag = "MainCamera";
    // Set before LookAt, since the direction to the target depends on where the camera stands.
    cam->localPosition = {0.f, 3.2f, -6.5f};
    cam->LookAt({0.f, 1.0f, 2.5f});
    s.camera = cam->AddComponent<Camera>();
    s.camera->fieldOfView = 50.f;

    Node* sun = w.CreateNode("Sun");
    sun->LookAt(Vec3(0.55f, -0.75f, 0.4f));  // from the upper left and front
    sun->AddComponent<Light>();

    // The merged meshes carry a colour per part, so their material stays white; the single
    // primitives below take their colour from the material.
    Mesh(w, "Island", Island(), Vec4(1.f), Vec3(0.f));
    s.figure = Mesh(w, "Figure", Figure(), Vec4(1.f), {0.f, 0.f, 0.f});
    s.figure->AddComponent<BlobShadow>()->radius = 0.6f;

    Mesh(w, "LitBox", MakeBox(kLitBoxSize), Hex(0xF2D49B), kLitBox, {0.f, kLitBoxTurn, 0.f});
    // Ball and box share x and y, and the ball is nearer the camera. The ball ends at z = 2.2 +
    // 0.55 = 2.75 and the turned box starts at about 2.9, so they overlap on screen without
    // cutting into each other.
    Mesh(w, "OpaqueBox", MakeBox(Vec3(1.1f)), Hex(0xF5C542), kOpaqueBox, {0.f, 20.f, 0.f});
    Mesh(w, "GlassBall", MakeSphere(0.55f, 2), Hex(0x3FA9F5, 0.55f), kGlassBall);
    Mesh(w, "RightMarker", MakeSphere(0.4f, 1), Hex(0xD64545), kRightMarker);

    Node* red = w.CreateNode("Particle");
    auto* still = red->AddComponent<StillParticles>();
    still->particles.push_back({kParticle, Vec3(0.f), Hex(0xE03030), 0.9f, 1.f, 0.f});
    Node* sparks = w.CreateNode("Sparks");
    // Additive drawing is chosen for a whole component, not for each particle, so the sparks need
    // one of their own beside the red particle.
    auto* glow = sparks->AddComponent<StillParticles>();
    glow->glow = true;
    for (int i = 0; i < 24; ++i) {
        // Everything derives from i: the spread grows from 0.25 to 0.94 over the 24 sparks, and
        // the different rate in y keeps them from lying on one flat ring.
        const float a = i * 0.9f;
        const Vec3 p =
            Vec3(1.6f, 2.6f, 2.5f) + Vec3(std::cos(a), std::sin(a * 1.3f), std::sin(a)) * (0.25f + 0.03f * i);
        glow->particles.push_back({p, Vec3(0.f), Hex(0xFF7A1A, 0.6f), 0.14f + 0.01f * (i % 5), 1.f, 0.f});
    }
    return s;
}

OverlayLayout Layout(Vec2 canvas) {
    OverlayLayout l;
    // Heights scale by the width too, so shapes keep their proportions on any canvas. At 540 wide
    // u is 0.5, and the panel runs from x 120 to 420 and y 60 to 210.
    const float u = canvas.x / 1080.f;  // designed at 1080 wide
    l.panelMin = {canvas.x * 0.5f - 300.f * u, 120.f * u};
    l.panelMax = {canvas.x * 0.5f + 300.f * u, 420.f * u};
    l.panelRadius = 32.f * u;
    const Vec2 c = {canvas.x * 0.5f, 270.f * u};
    l.dialMin = c - Vec2(110.f * u);
    l.dialMax = c + Vec2(110.f * u);
    l.fontSize = 84.f * u;
    // Measured up from the bottom edge, unlike the panel, so on a taller canvas the caption moves
    // down with it.
    l.textMin = {0.f, canvas.y - 260.f * u};
    l.textMax = {canvas.x, canvas.y - 120.f * u};
    return l;
}

void DrawOverlay(UiPainter& p, Vec2 canvas) {
    const OverlayLayout l = Layout(canvas);
    UiImageDraw panel;
    panel.min = l.panelMin;
    panel.max = l.panelMax;
    panel.cornerRadius = l.panelRadius;
    panel.color = {1.f, 1.f, 1.f, 0.92f};
    p.DrawImage(panel);

    UiImageDraw track = panel;
    track.min = l.dialMin;
    track.max = l.dialMax;
    // Half the width as corner radius turns the square into a full circle.
    track.cornerRadius = (l.dialMax.x - l.dialMin.x) * 0.5f;
    track.color = Hex(0x1B2A41, 0.15f);
    p.DrawImage(track);
    // A copy of the track, so both cover the same circle. It is drawn second, and the track shows
    // only where the fill stops: 0.7 of a turn is 252 degrees, leaving the last 108 before the
    // top.
    UiImageDraw dial = track;
    dial.color = Hex(0x4CD964);
    dial.fill = FillMethod::Radial360;
    dial.fillAmount = 0.7f;
    dial.fillOrigin = 2;  // from the top
    dial.fillClockwise = true;
    p.DrawImage(dial);

    UiTextDraw t;
    t.utf8 = kCaption;
    t.min = l.textMin;
    t.max = l.textMax;
    t.fontSize = l.fontSize;
    t.color = Vec4(1.f);
    t.outline = true;
    p.DrawText(t);
}

}  // namespace testscene
