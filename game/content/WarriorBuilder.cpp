#include "game/content/WarriorBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Warrilor.h"
#include "game/content/FigureShadow.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"

namespace {

using engine::Vec3;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: the figure's parts, scene units from his feet, facing +z; a big head and a big shield
const Vec3 kTargetPoint{0.f, 1.1f, 0.f};
const Vec3 kShieldMount{-0.44f, 0.8f, 0.34f};  // in front of his left hand
const Vec3 kShieldAngles{0.f, -28.f, 0.f};     // its face turned out to his left a little
constexpr float kShieldDiameter = 1.1f;
constexpr float kShadowRadius = 0.6f;
constexpr float kShadowOpacity = 0.38f;

meshkit::PartList BodyParts() {
    meshkit::PartList p;
    for (float side : {-1.f, 1.f}) {
        p.Add(Shape::Box, {side * 0.13f, 0.07f, 0.03f}, {0.18f, 0.14f, 0.28f}, pal::kLeather)  // boots
            .Add(Shape::Cylinder, {side * 0.13f, 0.3f, 0.f}, {0.16f, 0.36f, 0.16f}, pal::kNavyDark)
            .Add(Shape::Cylinder, {side * 0.34f, 0.8f, 0.f}, {0.14f, 0.42f, 0.14f}, pal::kNavy, {0.f, 0.f, side * 8.f})
            .Add(Shape::Sphere, {side * 0.38f, 0.57f, 0.02f}, Vec3(0.15f), pal::kSkin)         // hands
            .Add(Shape::Sphere, {side * 0.29f, 1.0f, 0.f}, {0.24f, 0.17f, 0.24f}, pal::kGold)  // shoulder plates
            .Add(Shape::Sphere, {side * 0.09f, 1.33f, 0.225f}, {0.06f, 0.07f, 0.04f}, pal::kEye);
    }
    p.Add(Shape::Cylinder, {0.f, 0.52f, 0.f}, {0.64f, 0.3f, 0.52f}, pal::kNavy)  // the tunic's skirt
        .Add(Shape::Cylinder, {0.f, 0.385f, 0.f}, {0.66f, 0.05f, 0.54f}, pal::kGold)
        .Add(Shape::Cylinder, {0.f, 0.84f, 0.f}, {0.56f, 0.44f, 0.44f}, pal::kNavy)    // chest
        .Add(Shape::Cylinder, {0.f, 0.66f, 0.f}, {0.6f, 0.08f, 0.48f}, pal::kGold)     // belt
        .Add(Shape::Box, {0.f, 0.66f, 0.24f}, {0.12f, 0.1f, 0.04f}, pal::kSteel)       // buckle
        .Add(Shape::Cylinder, {0.f, 1.07f, 0.f}, {0.34f, 0.07f, 0.3f}, pal::kGold)     // collar
        .Add(Shape::Sphere, {0.f, 1.32f, 0.f}, Vec3(0.5f), pal::kSkin)                 // head
        .Add(Shape::Sphere, {0.f, 1.45f, -0.03f}, {0.56f, 0.48f, 0.58f}, pal::kSteel)  // rounded helmet
        .Add(Shape::Cylinder, {0.f, 1.36f, -0.03f}, {0.58f, 0.07f, 0.6f}, pal::kGold)  // its rim
        .Add(Shape::Box, {0.f, 1.29f, 0.27f}, {0.05f, 0.16f, 0.04f}, pal::kSteel);     // nose guard
    return p;
}

// The shield's face looks along +z: steel rim, navy face, gold cross and boss; wood and a strap behind.
meshkit::PartList ShieldParts() {
    const float d = kShieldDiameter;
    const Vec3 flat{90.f, 0.f, 0.f};  // a cylinder's axis turned from y to z
    meshkit::PartList p;
    p.Add(Shape::Disc, {0.f, 0.f, -0.035f}, {d * 0.94f, 0.04f, d * 0.94f}, pal::kWood, flat)
        .Add(Shape::Disc, {0.f, 0.f, 0.f}, {d, 0.05f, d}, pal::kSteel, flat)
        .Add(Shape::Disc, {0.f, 0.f, 0.02f}, {d * 0.88f, 0.04f, d * 0.88f}, pal::kNavy, flat)
        .Add(Shape::Box, {0.f, 0.f, 0.045f}, {d * 0.66f, 0.09f, 0.03f}, pal::kGold)
        .Add(Shape::Box, {0.f, 0.f, 0.045f}, {0.09f, d * 0.66f, 0.03f}, pal::kGold)
        .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.24f, 0.24f, 0.14f}, pal::kGold)
        .Add(Shape::Box, {0.f, 0.f, -0.065f}, {0.12f, d * 0.5f, 0.03f}, pal::kLeather);
    return p;
}

}  // namespace

Warrilor* WarriorBuilder::Build(engine::Node& root) {
    engine::World& w = root.world();
    auto* warrilor = root.AddComponent<Warrilor>();
    engine::Node* character = w.CreateNode("Character", &root);
    BuildOutfit(*character);
    warrilor->character = character;
    return warrilor;
}

void WarriorBuilder::BuildOutfit(engine::Node& character) {
    engine::World& w = character.world();
    engine::Node* figure = w.CreateNode("Juese", &character);
    meshkit::Draw(*w.CreateNode("Body", figure), meshkit::Cached("Warrior/Body", [] { return BodyParts().Merge(); }));
    engine::Node* mount = w.CreateNode("dunPos", figure);
    mount->localPosition = kShieldMount;
    mount->SetLocalEulerAngles(kShieldAngles);
    meshkit::Draw(*w.CreateNode("Shield", mount),
                  meshkit::Cached("Warrior/Shield", [] { return ShieldParts().Merge(); }));
    w.CreateNode("TargetPoint", &character)->localPosition = kTargetPoint;
    auto* shadow = w.CreateNode("Shadow", &character)->AddComponent<FigureShadow>();
    shadow->radius = kShadowRadius;
    shadow->opacity = kShadowOpacity;
}
