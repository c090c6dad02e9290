#include "game/content/ShieldBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Character.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/core/G.h"
#include "game/data/Shields.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Rgb;
using meshkit::PartList;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: six shields, each about kWidth wide

enum class Outline { Round, Kite, Tower, Lozenge, Sun };
enum class Emblem { Cross, Chevron, Studs, Diamond, Star, Rays };

struct ShieldLook {
    const char* name;
    Outline outline;
    Vec4 face, rim, emblem;
    Emblem mark;
    Vec3 collider;  // full size; depth along z
    Vec3 colliderCentre;
};

constexpr float kWidth = 1.1f;
constexpr float kDepth = 0.12f;
const ShieldLook kShieldLooks[ShieldBuilder::kLooks] = {
    {"Guard", Outline::Round, pal::kNavy, pal::kSteel, pal::kGold, Emblem::Cross, {kWidth, kWidth, kDepth}, {}},
    {"Kite",
     Outline::Kite,
     Rgb(0xC0392B),
     Rgb(0xF4F0E6),
     pal::kGold,
     Emblem::Chevron,
     {kWidth, 1.42f, kDepth},
     {0.f, -0.04f, 0.f}},
    {"Oak", Outline::Round, pal::kWood, Rgb(0x5E6670), Rgb(0x3E444C), Emblem::Studs, {kWidth, kWidth, kDepth}, {}},
    {"Tower", Outline::Tower, Rgb(0x2E8B57), pal::kGold, pal::kGold, Emblem::Diamond, {1.08f, 1.48f, kDepth}, {}},
    {"Lozenge",
     Outline::Lozenge,
     Rgb(0x6C3FB5),
     Rgb(0xDDE3EA),
     Rgb(0xF4F6F8),
     Emblem::Star,
     {1.15f, 1.15f, kDepth},
     {}},
    {"Sun", Outline::Sun, pal::kGold, Rgb(0xFF8A1F), Rgb(0xFF6A00), Emblem::Rays, {kWidth, kWidth, kDepth}, {}},
};
constexpr float kMass = 2.f;
constexpr float kBounciness = 0.5f;   // a blocked arrow springs back off it
constexpr float kSpinSeconds = 0.4f;  // one turn in flight

const Vec3 kFlat{90.f, 0.f, 0.f};  // a disc's axis turned from y to z

// [SECTION] the shapes: a layer for the rim (behind), one for the face, the emblem on top, wood behind

// `grow` widens the outline (the rim is the outline grown a little, just behind the face).
void AddOutline(PartList& p, Outline o, float z, float thick, float grow, Vec4 color) {
    const float d = kWidth * (0.88f + grow);
    switch (o) {
        case Outline::Round:
        case Outline::Sun:
            p.Add(Shape::Disc, {0.f, 0.f, z}, {d, thick, d}, color, kFlat);
            break;
        case Outline::Kite: {
            const float side = d / std::sqrt(2.f);
            p.Add(Shape::Disc, {0.f, 0.12f, z}, {d, thick, d}, color, kFlat)
                .Add(Shape::Box, {0.f, -0.18f, z}, {side, side, thick}, color, {0.f, 0.f, 45.f});
            break;
        }
        case Outline::Tower:
            p.Add(Shape::Box, {0.f, 0.f, z}, {d * 0.94f, d * 1.36f, thick}, color);
            break;
        case Outline::Lozenge: {
            const float side = d / std::sqrt(2.f) * 1.04f;
            p.Add(Shape::Box, {0.f, 0.f, z}, {side, side, thick}, color, {0.f, 0.f, 45.f});
            break;
        }
    }
}

void AddEmblem(PartList& p, const ShieldLook& k) {
    const float z = 0.045f;
    switch (k.mark) {
        case Emblem::Cross:
            p.Add(Shape::Box, {0.f, 0.f, z}, {kWidth * 0.66f, 0.09f, 0.03f}, k.emblem)
                .Add(Shape::Box, {0.f, 0.f, z}, {0.09f, kWidth * 0.66f, 0.03f}, k.emblem)
                .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.24f, 0.24f, 0.14f}, k.emblem);
            break;
        case Emblem::Chevron:  // two bands meeting in a point, and a boss above them
            for (float side : {-1.f, 1.f})
                p.Add(Shape::Box, {side * 0.2f, -0.08f, z}, {0.5f, 0.13f, 0.03f}, k.emblem, {0.f, 0.f, side * 38.f});
            p.Add(Shape::Sphere, {0.f, 0.3f, 0.05f}, {0.2f, 0.2f, 0.12f}, k.emblem);
            break;
        case Emblem::Studs:  // planks, an iron boss and a ring of studs
            for (int i = -1; i <= 1; ++i)
                p.Add(Shape::Box, {i * 0.26f, 0.f, 0.03f}, {0.02f, kWidth * 0.8f, 0.02f}, Rgb(0x7A4A24));
            p.Add(Shape::Sphere, {0.f, 0.f, 0.06f}, {0.3f, 0.3f, 0.18f}, k.emblem);
            for (int i = 0; i < 8; ++i) {
                const float a = i * 45.f * 0.0174533f;
                p.Add(Shape::Sphere, {0.4f * std::sin(a), 0.4f * std::cos(a), 0.04f}, Vec3(0.07f), k.emblem);
            }
            break;
        case Emblem::Diamond:
            p.Add(Shape::Box, {0.f, 0.08f, z}, {0.3f, 0.3f, 0.03f}, k.emblem, {0.f, 0.f, 45.f})
                .Add(Shape::Box, {0.f, -0.36f, z}, {0.8f, 0.07f, 0.03f}, k.emblem)
                .Add(Shape::Box, {0.f, 0.5f, z}, {0.8f, 0.07f, 0.03f}, k.emblem);
            break;
        case Emblem::Star:  // eight points: two squares, one turned
            p.Add(Shape::Box, {0.f, 0.f, z}, {0.4f, 0.4f, 0.03f}, k.emblem)
                .Add(Shape::Box, {0.f, 0.f, z}, {0.4f, 0.4f, 0.03f}, k.emblem, {0.f, 0.f, 45.f})
                .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.16f, 0.16f, 0.1f}, k.face);
            break;
        case Emblem::Rays:  // spikes round the rim and a sun in the middle
            for (int i = 0; i < 12; ++i) {
                const float deg = i * 30.f, a = deg * 0.0174533f;
                p.Add(Shape::Cone, {0.55f * std::sin(a), 0.55f * std::cos(a), 0.f}, {0.14f, 0.2f, 0.05f}, k.rim,
                      {0.f, 0.f, -deg});
            }
            p.Add(Shape::Disc, {0.f, 0.f, 0.035f}, {0.42f, 0.03f, 0.42f}, k.emblem, kFlat)
                .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.2f, 0.2f, 0.1f}, Rgb(0xFFE27A));
            break;
    }
}

PartList ShieldParts(const ShieldLook& k) {
    PartList p;
    AddOutline(p, k.outline, -0.035f, 0.04f, 0.06f, pal::kWood);  // the back
    AddOutline(p, k.outline, 0.f, 0.05f, 0.12f, k.rim);
    AddOutline(p, k.outline, 0.02f, 0.04f, 0.f, k.face);
    AddEmblem(p, k);
    p.Add(Shape::Box, {0.f, 0.f, -0.065f}, {0.12f, kWidth * 0.5f, 0.03f}, pal::kLeather);  // the strap
    return p;
}

std::shared_ptr<const engine::AnimationClip> SpinClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("spin", kSpinSeconds);
        for (int i = 0; i <= 4; ++i) c->AddEulerKey("Model", kSpinSeconds * i / 4.f, {0.f, 0.f, -90.f * i});
        return c;
    }();
    return clip;
}

int Wrap(int look) { return ((look % ShieldBuilder::kLooks) + ShieldBuilder::kLooks) % ShieldBuilder::kLooks; }

}  // namespace

const char* ShieldBuilder::LookName(int look) { return kShieldLooks[Wrap(look)].name; }

void ShieldBuilder::RegisterTemplates(engine::World& world, const std::vector<Shields>& shields) {
    bool hasFirst = false;
    for (size_t i = 0; i < shields.size(); ++i) {
        const int look = Wrap(static_cast<int>(i));
        world.templates().Register(Character::kShieldTemplates + shields[i].name,
                                   [look](engine::Node& root) { Build(root, look); });
        hasFirst = hasFirst || shields[i].name == "1";
    }
    if (!hasFirst)
        world.templates().Register(std::string(Character::kShieldTemplates) + "1",
                                   [](engine::Node& root) { Build(root, 0); });
}

void ShieldBuilder::Build(engine::Node& root, int look) {
    const ShieldLook& k = kShieldLooks[Wrap(look)];
    root.tag = G::TAG_SHIELD;
    auto* body = root.AddComponent<engine::Rigidbody>(kMass);
    body->isKinematic = true;  // the hand carries it; it falls when he lets go
    auto* collider = root.AddComponent<engine::BoxCollider>(k.collider, k.colliderCentre);
    collider->bounciness = kBounciness;
    auto* spin = root.AddComponent<engine::ClipPlayer>();
    spin->AddClip(SpinClip());
    spin->wrapMode = engine::ClipWrapMode::Loop;
    engine::Node* model = root.world().CreateNode("Model", &root);
    meshkit::Draw(*model, meshkit::Cached(std::string("Shield/") + k.name, [&] { return ShieldParts(k).Merge(); }));
}
