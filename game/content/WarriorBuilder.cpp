#include "game/content/WarriorBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/combat/Character.h"
#include "game/combat/JueSeController.h"
#include "game/combat/Warrilor.h"
#include "game/content/FigureShadow.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/content/WarriorAnimation.h"
#include "game/content/WarriorRig.h"
#include "game/core/G.h"
#include "game/data/Prefs.h"
#include "game/data/Skins.h"
#include "game/data/StoredKeys.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Rgb;
using meshkit::PartList;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: the five outfits

enum class Helmet { Round, Hood, Crown, Horned, Winged };
enum class Shoulders { Plates, Pads, Pauldrons, Fur };
enum class Mark { None, Cross, Diamond, Star };

struct OutfitLook {
    const char* name;
    Vec4 tunic, trousers, trim, boots;
    Helmet helmet;
    Vec4 helmetColor, helmetTrim;
    Shoulders shoulders;
    Vec4 shoulderColor;
    Vec4 cape;  // alpha 0: none
    Mark mark;  // on the cape, facing the camera
    Vec4 emblem;
    bool breastplate;
};

const OutfitLook kOutfitLooks[WarriorBuilder::kLooks] = {
    {"Guard", pal::kNavy, pal::kNavyDark, pal::kGold, pal::kLeather, Helmet::Round, pal::kSteel, pal::kGold,
     Shoulders::Plates, pal::kGold, Vec4(0.f), Mark::None, Vec4(0.f), false},
    {"Ranger", Rgb(0x3E8E41), Rgb(0x4A3423), Rgb(0xC8A165), Rgb(0x4A3423), Helmet::Hood, Rgb(0x2F6B33), Rgb(0xC8A165),
     Shoulders::Pads, Rgb(0x7A5230), Rgb(0x2F6B33), Mark::Star, Rgb(0xC8A165), false},
    {"Royal", Rgb(0x7B4FC9), Rgb(0x4A2F80), pal::kGold, Rgb(0x3B2A55), Helmet::Crown, pal::kGold, Rgb(0xE04A7A),
     Shoulders::Pauldrons, pal::kGold, Rgb(0xF2B134), Mark::Diamond, Rgb(0x7B4FC9), false},
    {"Northman", Rgb(0x6F8296), Rgb(0x4B4B4B), Rgb(0xE8DCC4), Rgb(0x5A3B22), Helmet::Horned, Rgb(0x8C96A3),
     Rgb(0xF3E9D2), Shoulders::Fur, Rgb(0xD9C7A7), Rgb(0x8B5A2B), Mark::None, Vec4(0.f), false},
    {"Paladin", Rgb(0xF4F4F4), Rgb(0xA9B4C2), pal::kGold, Rgb(0x8C96A3), Helmet::Winged, Rgb(0xE3E9F0), Rgb(0xFFFFFF),
     Shoulders::Pauldrons, Rgb(0xC9D3E0), Rgb(0x3FA9F5), Mark::Cross, pal::kGold, true},
};

constexpr float kShadowRadius = 0.6f;
constexpr float kShadowOpacity = 0.38f;
// The body's trigger volume: the projectiles that reach it reach him.
constexpr float kBodyRadius = 0.32f;
constexpr float kBodyHeight = 1.6f;
const Vec3 kBodyCentre{0.f, 0.95f, 0.f};
// The blood burst: small dark drops, not gore.
constexpr int kBloodDrops = 22;
const Vec4 kBloodA = Rgb(0x8B1A1A), kBloodB = Rgb(0x5A0E0E);

// [SECTION] the parts, each in its own node's space (see WarriorRig.h for where the nodes stand)

PartList HipsParts(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Cylinder, {0.f, -0.1f, 0.f}, {0.64f, 0.3f, 0.52f}, k.tunic)  // the tunic's skirt
        .Add(Shape::Cylinder, {0.f, -0.235f, 0.f}, {0.66f, 0.05f, 0.54f}, k.trim)
        .Add(Shape::Cylinder, {0.f, 0.04f, 0.f}, {0.6f, 0.08f, 0.48f}, k.trim)  // belt
        .Add(Shape::Box, {0.f, 0.04f, 0.24f}, {0.12f, 0.1f, 0.04f}, pal::kSteel);
    return p;
}

PartList LegParts(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Cylinder, {0.f, -0.28f, 0.f}, {0.16f, 0.5f, 0.16f}, k.trousers)
        .Add(Shape::Box, {0.f, -0.55f, 0.03f}, {0.18f, 0.14f, 0.28f}, k.boots);
    return p;
}

void AddShoulders(PartList& p, const OutfitLook& k) {
    for (float side : {-1.f, 1.f}) {
        const Vec3 at{side * 0.29f, 0.33f, 0.f};
        switch (k.shoulders) {
            case Shoulders::Plates:
                p.Add(Shape::Sphere, at, {0.24f, 0.17f, 0.24f}, k.shoulderColor);
                break;
            case Shoulders::Pads:
                p.Add(Shape::Sphere, at, {0.2f, 0.12f, 0.22f}, k.shoulderColor);
                break;
            case Shoulders::Pauldrons:
                p.Add(Shape::Sphere, at + Vec3(side * 0.03f, 0.02f, 0.f), {0.34f, 0.22f, 0.32f}, k.shoulderColor)
                    .Add(Shape::Cylinder, at + Vec3(side * 0.05f, -0.06f, 0.f), {0.32f, 0.05f, 0.3f}, k.trim);
                break;
            case Shoulders::Fur:
                p.Add(Shape::Sphere, at + Vec3(0.f, 0.03f, -0.02f), {0.36f, 0.26f, 0.36f}, k.shoulderColor);
                break;
        }
    }
    if (k.shoulders == Shoulders::Fur)  // a fur collar across the back
        p.Add(Shape::Sphere, {0.f, 0.38f, -0.1f}, {0.5f, 0.2f, 0.3f}, k.shoulderColor);
}

void AddCape(PartList& p, const OutfitLook& k) {
    if (k.cape.w <= 0.f) return;
    p.Add(Shape::Box, {0.f, -0.02f, -0.26f}, {0.56f, 0.86f, 0.04f}, k.cape, {10.f, 0.f, 0.f})
        .Add(Shape::Box, {0.f, 0.37f, -0.22f}, {0.5f, 0.06f, 0.08f}, k.trim);  // where it is fastened
    const Vec3 tilt{10.f, 0.f, 0.f};                                           // the cape's own slope
    switch (k.mark) {
        case Mark::None:
            break;
        case Mark::Cross:
            p.Add(Shape::Box, {0.f, 0.02f, -0.295f}, {0.08f, 0.3f, 0.02f}, k.emblem, tilt)
                .Add(Shape::Box, {0.f, 0.06f, -0.3f}, {0.24f, 0.07f, 0.02f}, k.emblem, tilt);
            break;
        case Mark::Diamond:
            p.Add(Shape::Box, {0.f, 0.04f, -0.3f}, {0.2f, 0.2f, 0.02f}, k.emblem, {10.f, 0.f, 45.f});
            break;
        case Mark::Star:
            for (float turn : {45.f, -45.f, 0.f})
                p.Add(Shape::Box, {0.f, 0.04f, -0.3f}, {0.06f, 0.26f, 0.02f}, k.emblem, {10.f, 0.f, turn});
            break;
    }
}

PartList TorsoParts(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Cylinder, {0.f, 0.17f, 0.f}, {0.56f, 0.44f, 0.44f}, k.tunic)   // chest
        .Add(Shape::Cylinder, {0.f, 0.4f, 0.f}, {0.34f, 0.07f, 0.3f}, k.trim);  // collar
    if (k.breastplate)
        p.Add(Shape::Cylinder, {0.f, 0.2f, 0.f}, {0.6f, 0.36f, 0.48f}, pal::kSteel)
            .Add(Shape::Box, {0.f, 0.22f, 0.245f}, {0.06f, 0.24f, 0.02f}, k.trim)
            .Add(Shape::Box, {0.f, 0.26f, 0.245f}, {0.18f, 0.06f, 0.02f}, k.trim);
    AddShoulders(p, k);
    AddCape(p, k);
    return p;
}

void AddHelmet(PartList& p, const OutfitLook& k) {
    switch (k.helmet) {
        case Helmet::Round:
            p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.48f, 0.58f}, k.helmetColor)
                .Add(Shape::Cylinder, {0.f, 0.24f, -0.03f}, {0.58f, 0.07f, 0.6f}, k.helmetTrim)
                .Add(Shape::Box, {0.f, 0.17f, 0.27f}, {0.05f, 0.16f, 0.04f}, k.helmetColor);  // nose guard
            break;
        case Helmet::Hood:  // a pointed hood that falls behind the neck
            p.Add(Shape::Sphere, {0.f, 0.26f, -0.1f}, {0.58f, 0.56f, 0.56f}, k.helmetColor)
                .Add(Shape::Cone, {0.f, 0.6f, -0.16f}, {0.34f, 0.36f, 0.34f}, k.helmetColor, {-25.f, 0.f, 0.f})
                .Add(Shape::Cylinder, {0.f, 0.05f, -0.18f}, {0.42f, 0.16f, 0.22f}, k.helmetColor)
                .Add(Shape::Cylinder, {0.f, 0.27f, 0.03f}, {0.6f, 0.04f, 0.5f}, k.helmetTrim);
            break;
        case Helmet::Crown:
            p.Add(Shape::Sphere, {0.f, 0.34f, -0.02f}, {0.5f, 0.4f, 0.5f}, k.helmetTrim)  // velvet cap
                .Add(Shape::Cylinder, {0.f, 0.36f, -0.02f}, {0.56f, 0.14f, 0.56f}, k.helmetColor);
            for (int i = 0; i < 6; ++i) {
                const float a = i * 60.f * 0.0174533f;
                p.Add(Shape::Cone, {0.26f * std::sin(a), 0.5f, -0.02f + 0.26f * std::cos(a)}, {0.1f, 0.16f, 0.1f},
                      k.helmetColor);
            }
            p.Add(Shape::Sphere, {0.f, 0.37f, 0.27f}, Vec3(0.07f), Rgb(0xE04A4A));  // a ruby in front
            break;
        case Helmet::Horned:
            p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.46f, 0.58f}, k.helmetColor)
                .Add(Shape::Cylinder, {0.f, 0.23f, -0.03f}, {0.58f, 0.06f, 0.6f}, Rgb(0x6B7480));
            for (float side : {-1.f, 1.f})
                p.Add(Shape::Cone, {side * 0.34f, 0.46f, -0.03f}, {0.12f, 0.34f, 0.12f}, k.helmetTrim,
                      {0.f, 0.f, -side * 50.f});
            break;
        case Helmet::Winged:
            p.Add(Shape::Sphere, {0.f, 0.33f, -0.03f}, {0.56f, 0.48f, 0.58f}, k.helmetColor)
                .Add(Shape::Cylinder, {0.f, 0.24f, -0.03f}, {0.58f, 0.07f, 0.6f}, pal::kGold)
                .Add(Shape::Sphere, {0.f, 0.62f, -0.08f}, {0.12f, 0.22f, 0.34f}, Rgb(0x3FA9F5), {-20.f, 0.f, 0.f});
            for (float side : {-1.f, 1.f})
                p.Add(Shape::Box, {side * 0.33f, 0.42f, -0.08f}, {0.04f, 0.3f, 0.22f}, k.helmetTrim,
                      {-15.f, 0.f, -side * 25.f})
                    .Add(Shape::Box, {side * 0.36f, 0.5f, -0.16f}, {0.04f, 0.22f, 0.18f}, k.helmetTrim,
                         {-35.f, 0.f, -side * 35.f});
            break;
    }
}

PartList HeadParts(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Sphere, {0.f, 0.2f, 0.f}, Vec3(0.5f), pal::kSkin);
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Sphere, {side * 0.09f, 0.21f, 0.225f}, {0.06f, 0.07f, 0.04f}, pal::kEye);
    AddHelmet(p, k);
    return p;
}

PartList ArmParts(const OutfitLook& k) {
    PartList p;
    p.Add(Shape::Cylinder, {0.f, -rig::kArmLength * 0.5f, 0.f}, {0.14f, rig::kArmLength, 0.14f}, k.tunic)
        .Add(Shape::Cylinder, {0.f, -rig::kArmLength * 0.8f, 0.f}, {0.155f, 0.08f, 0.155f}, k.trim);  // cuff
    return p;
}

PartList HandParts() {
    PartList p;
    p.Add(Shape::Sphere, Vec3(0.f), Vec3(0.15f), pal::kSkin);
    return p;
}

engine::MeshPtr Model(const char* part, int look, PartList (*make)(const OutfitLook&)) {
    return meshkit::Cached(std::string("Outfit/") + std::to_string(look) + "/" + part,
                           [&] { return make(kOutfitLooks[look]).Merge(); });
}

engine::Node* Part(engine::World& w, const char* name, engine::Node* parent, Vec3 at, engine::MeshPtr mesh) {
    engine::Node* n = w.CreateNode(name, parent);
    n->localPosition = at;
    if (mesh) meshkit::Draw(*n, std::move(mesh));
    return n;
}

engine::ParticleSystem* BuildBlood(engine::Node& node) {
    auto* fx = node.AddComponent<engine::ParticleSystem>();
    fx->main.duration = 0.6f;
    fx->main.looping = false;
    fx->main.playOnAwake = false;
    fx->main.startLifetime = {0.4f, 0.7f};
    fx->main.startSpeed = {1.5f, 3.f};
    fx->main.startSize = {0.07f, 0.12f};
    fx->main.startColor = {kBloodA, kBloodB};
    fx->main.gravityModifier = 1.2f;
    fx->main.maxParticles = kBloodDrops;
    fx->main.simulationSpace = engine::SimulationSpace::World;
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, kBloodDrops}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = 0.1f;
    node.SetActive(false);
    return fx;
}

// The stored outfit's template, or the first registered one while the game data is not loaded.
std::vector<std::string> registeredOutfits;

std::string WornOutfitPath(int index) {
    if (!G::dc.gd.skins.empty()) {
        std::string path = Warrilor::OutfitPath(index);
        if (!path.empty()) return path;
    }
    return registeredOutfits.empty() ? std::string() : registeredOutfits.front();
}

}  // namespace

const char* WarriorBuilder::LookName(int look) { return kOutfitLooks[((look % kLooks) + kLooks) % kLooks].name; }

void WarriorBuilder::RegisterTemplates(engine::World& world, const std::vector<Skins>& skins) {
    registeredOutfits.clear();
    for (size_t i = 0; i < skins.size(); ++i) {
        const int look = static_cast<int>(i) % kLooks;
        std::string path = Warrilor::kOutfitTemplates + skins[i].name;
        world.templates().Register(path, [look](engine::Node& root) { BuildOutfit(root, look); });
        registeredOutfits.push_back(std::move(path));
    }
    if (registeredOutfits.empty()) {  // a game data without outfits still shows a warrior
        std::string path = std::string(Warrilor::kOutfitTemplates) + "1";
        world.templates().Register(path, [](engine::Node& root) { BuildOutfit(root, 0); });
        registeredOutfits.push_back(std::move(path));
    }
    world.templates().Register("Warrilor", [](engine::Node& root) { Build(root); });
}

Warrilor* WarriorBuilder::Build(engine::Node& root) {
    auto* warrilor = root.AddComponent<Warrilor>();
    const int k = Prefs::Get(StoredKeys::OutfitIndex);
    const std::string path = WornOutfitPath(k);
    if (engine::Node* model = path.empty() ? nullptr : root.world().Instantiate(path, &root))
        warrilor->TakeOutfit(k, *model);
    return warrilor;
}

void WarriorBuilder::BuildOutfit(engine::Node& model, int look) {
    look = ((look % kLooks) + kLooks) % kLooks;
    engine::World& w = model.world();
    auto* character = model.AddComponent<Character>();
    auto* trigger = model.AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                                engine::CapsuleCollider::Axis::Y, kBodyCentre);
    trigger->isTrigger = true;
    character->bodyTrigger = trigger;
    w.CreateNode("TargetPoint", &model)->localPosition = rig::kTargetPoint;

    engine::Node* figure = w.CreateNode("Juese", &model);
    figure->AddComponent<engine::Animator>()->SetController(WarriorAnimation::Controller());
    character->jueSeController = figure->AddComponent<JueSeController>();
    engine::Node* hips = Part(w, "Hips", figure, rig::kHips, Model("Hips", look, HipsParts));
    Part(w, "LegL", hips, rig::kLegL, Model("Leg", look, LegParts));
    Part(w, "LegR", hips, rig::kLegR, Model("Leg", look, LegParts));
    engine::Node* torso = Part(w, "Torso", hips, rig::kTorso, Model("Torso", look, TorsoParts));
    Part(w, "Head", torso, rig::kHead, Model("Head", look, HeadParts));
    Part(w, "ArmL", torso, rig::kShoulderL, Model("Arm", look, ArmParts));
    Part(w, "ArmR", torso, rig::kShoulderR, Model("Arm", look, ArmParts));
    Part(w, "HandL", torso, rig::kHandL, meshkit::Cached("Outfit/Hand", [] { return HandParts().Merge(); }));
    Part(w, "HandR", torso, rig::kHandR, meshkit::Cached("Outfit/Hand", [] { return HandParts().Merge(); }));
    character->bodyMesh = Part(w, "BodyMesh", torso, rig::kBodyMesh, nullptr);
    engine::Node* pivot = Part(w, "ShieldArm", torso, rig::kShieldArm, nullptr);
    engine::Node* mount = Part(w, "dunPai_parent", pivot, rig::kShieldRestAt, nullptr);
    mount->SetLocalEulerAngles(rig::kShieldRestAngles);
    character->shieldContainer = mount;

    character->bloodFx = BuildBlood(*w.CreateNode("Blood", &model));
    auto* shadow = w.CreateNode("Shadow", &model)->AddComponent<FigureShadow>();
    shadow->radius = kShadowRadius;
    shadow->opacity = kShadowOpacity;
}
