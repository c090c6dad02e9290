#include "game/content/EnemyBuilder.h"

#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/FigureShadow.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/throw/EnemyDatas.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: parts in scene units from the feet, the figure facing +z before the body turns round
struct EnemyLook {
    float height;  // scale of the whole figure
    float build;   // extra width of the body
    bool captain;  // taller, with a plume
};
constexpr EnemyLook kLooks[EnemyBuilder::kTypes] = {
    {1.f, 1.f, false},   {1.f, 1.1f, false},    {1.18f, 1.f, true},
    {0.96f, 1.f, false}, {1.03f, 1.12f, false}, {1.22f, 1.05f, true},
};
const Vec3 kFacing{0.f, 180.f, 0.f};     // the body looks along -z, at the warrior
const Vec3 kLauncher{0.f, 1.0f, 0.35f};  // in front of the figure (its root is not turned)
const Vec3 kMuzzle{0.f, 0.35f, 0.f};
const Vec3 kHitFx{0.f, 1.f, 0.f};
constexpr float kHitFxSize = 1.1f;
constexpr float kShadowRadius = 0.55f;
constexpr float kShadowOpacity = 0.35f;
const Vec4 kLegs = engine::ui::Rgb(0x4A3A36);
const Vec4 kFletching = engine::ui::Rgb(0xF4F0E6);

const EnemyLook& LookOf(int type) { return kLooks[type >= 1 && type <= EnemyBuilder::kTypes ? type - 1 : 0]; }

// The bow in the left hand: a brown arc of five staves with its string, upright beside the figure.
void AddBow(meshkit::PartList& p, Vec3 hand) {
    constexpr float kRadius = 0.46f, kSpan = 1.1f;  // radians each way from the grip
    for (int i = 0; i < 5; ++i) {
        const float a = kSpan * (i - 2) / 2.f;
        const Vec3 at = hand + Vec3(0.f, kRadius * std::sin(a), kRadius * (std::cos(a) - 1.f) + 0.14f);
        p.Add(Shape::Box, at, {0.05f, 0.26f, 0.05f}, pal::kBow, {-a * 57.2958f, 0.f, 0.f});
    }
    const float tipY = kRadius * std::sin(kSpan), tipZ = kRadius * (std::cos(kSpan) - 1.f) + 0.14f;
    p.Add(Shape::Box, hand + Vec3(0.f, 0.f, tipZ), {0.012f, 2.f * tipY, 0.012f}, pal::kString);
}

meshkit::PartList BodyParts(const EnemyLook& look) {
    meshkit::PartList p;
    const float w = look.build;
    for (float side : {-1.f, 1.f}) {
        p.Add(Shape::Box, {side * 0.13f, 0.07f, 0.03f}, {0.18f, 0.14f, 0.28f}, pal::kLeather)
            .Add(Shape::Cylinder, {side * 0.13f, 0.3f, 0.f}, {0.16f, 0.36f, 0.16f}, kLegs)
            .Add(Shape::Cylinder, {side * 0.33f * w, 0.8f, 0.f}, {0.14f, 0.42f, 0.14f}, pal::kCrimson,
                 {0.f, 0.f, side * 8.f})
            .Add(Shape::Sphere, {side * 0.37f * w, 0.58f, 0.02f}, Vec3(0.15f), pal::kSkin)
            .Add(Shape::Sphere, {side * 0.09f, 1.34f, 0.225f}, {0.06f, 0.07f, 0.04f}, pal::kEye);
    }
    p.Add(Shape::Cylinder, {0.f, 0.52f, 0.f}, {0.62f * w, 0.3f, 0.5f}, pal::kCrimson)
        .Add(Shape::Cylinder, {0.f, 0.84f, 0.f}, {0.54f * w, 0.44f, 0.42f}, pal::kCrimson)
        .Add(Shape::Cylinder, {0.f, 0.66f, 0.f}, {0.58f * w, 0.08f, 0.46f}, pal::kLeather)
        .Add(Shape::Cylinder, {0.f, 1.07f, 0.f}, {0.34f, 0.07f, 0.3f}, look.captain ? pal::kGold : pal::kCrimsonDark)
        .Add(Shape::Sphere, {0.f, 1.33f, 0.f}, Vec3(0.5f), pal::kSkin)
        .Add(Shape::Sphere, {0.f, 1.47f, -0.02f}, {0.56f, 0.42f, 0.56f}, pal::kHelmetDark)  // the helmet
        .Add(Shape::Cylinder, {0.f, 1.39f, -0.02f}, {0.64f, 0.04f, 0.64f}, pal::kHelmetDark)
        .Add(Shape::Cylinder, {0.08f, 0.86f, -0.24f}, {0.15f, 0.4f, 0.15f}, pal::kLeather, {0.f, 0.f, -15.f})
        .Add(Shape::Box, {0.12f, 1.06f, -0.25f}, {0.1f, 0.06f, 0.06f}, kFletching, {0.f, 0.f, -15.f});  // quiver
    AddBow(p, {-0.37f * w, 0.78f, 0.08f});
    if (look.captain)  // a gold knob and a plume sweeping back from it
        p.Add(Shape::Sphere, {0.f, 1.69f, -0.02f}, Vec3(0.11f), pal::kGold)
            .Add(Shape::Sphere, {0.f, 1.84f, -0.08f}, {0.15f, 0.34f, 0.2f}, pal::kPlume, {-25.f, 0.f, 0.f})
            .Add(Shape::Sphere, {0.f, 1.9f, -0.22f}, {0.12f, 0.3f, 0.16f}, pal::kPlume, {-60.f, 0.f, 0.f})
            .Add(Shape::Sphere, {0.f, 1.86f, -0.36f}, {0.1f, 0.24f, 0.12f}, pal::kPlume, {-95.f, 0.f, 0.f});
    return p;
}

engine::MeshPtr BodyMesh(int type) {
    const EnemyLook& look = LookOf(type);
    return meshkit::Cached("Enemy/" + std::to_string(type), [&] { return BodyParts(look).Merge(); });
}

}  // namespace

bool EnemyBuilder::IsCaptain(int type) { return LookOf(type).captain; }

void EnemyBuilder::Build(engine::Node& root, int type) {
    engine::World& w = root.world();
    const EnemyLook& look = LookOf(type);
    root.AddComponent<EnemyDatas>();

    engine::Node* body = w.CreateNode("Body", &root);
    body->SetLocalEulerAngles(kFacing);
    body->localScale = Vec3(look.height);
    meshkit::Draw(*body, BodyMesh(type));
    auto* shadow = w.CreateNode("Shadow", body)->AddComponent<FigureShadow>();
    shadow->radius = kShadowRadius;
    shadow->opacity = kShadowOpacity;

    engine::Node* holder = w.CreateNode("Paotai", &root);
    engine::Node* launcher = w.CreateNode("paotai_1", holder);
    launcher->localPosition = kLauncher * look.height;
    w.CreateNode("paotai_2", launcher)->localPosition = kMuzzle;

    engine::Node* flash = w.CreateNode("HitFx", &root);
    flash->localPosition = kHitFx * look.height;
    auto glow = meshkit::Unlit(pal::kFlash);
    glow->transparent = true;
    static const engine::MeshPtr burst = engine::MakeSphere(0.5f * kHitFxSize, 0);
    meshkit::Draw(*flash, burst, glow);
    flash->SetActive(false);
    root.SetActive(false);  // the template stands inactive until placed
}
