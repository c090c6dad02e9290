/*
 * Builds the warrior and his outfit models as node trees and registers both as templates.
 * RegisterTemplates has to run on the world first, because Build finds the outfit only by its
 * template path. Instantiating that path runs BuildOutfit, which lays out the rig and fills in the
 * Character's references; Build then passes the finished model to Warrilor. Meshes come from a
 * cache, so repeated models of one look share them.
 */
#include "game/content/WarriorBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiStyle.h"
#include "game/combat/Character.h"
#include "game/combat/JueSeController.h"
#include "game/combat/Warrilor.h"
#include "game/content/FigureShadow.h"
#include "game/content/MeshKit.h"
#include "game/content/OutfitLook.h"
#include "game/content/OutfitParts.h"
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

constexpr float kShadowRadius = 0.6f;
constexpr float kShadowOpacity = 0.38f;
// The body's trigger volume: the projectiles that reach it reach him.
constexpr float kBodyRadius = 0.32f;
constexpr float kBodyHeight = 1.6f;
// In model space, with the feet at 0. The radius of 0.32 leaves the resting hand joints, at x
// 0.38, outside the volume.
const Vec3 kBodyCentre{0.f, 0.95f, 0.f};
// The blood burst: small dark drops, not gore.
constexpr int kBloodDrops = 22;
const Vec4 kBloodA = Rgb(0x8B1A1A), kBloodB = Rgb(0x5A0E0E);

// One part of look `look`, made once and shared by every outfit model of that look.
engine::MeshPtr Model(const char* part, int look, meshkit::PartList (*make)(const OutfitLook&)) {
    // The key, such as "Outfit/2/Torso", is all that tells meshes apart, so a part name must go
    // with one make function only. BuildOutfit wraps the look number beforehand, so equal looks
    // give equal keys.
    return meshkit::Cached(std::string("Outfit/") + std::to_string(look) + "/" + part,
                           [&] { return make(OutfitLook::At(look)).Merge(); });
}

engine::Node* Part(engine::World& w, const char* name, engine::Node* parent, Vec3 at, engine::MeshPtr mesh) {
    engine::Node* n = w.CreateNode(name, parent);
    n->localPosition = at;
    // Without a mesh the node is a bare joint, as for "BodyMesh", "ShieldArm" and the shield
    // mount.
    if (mesh) meshkit::Draw(*n, std::move(mesh));
    return n;
}

// Prepares the burst without playing it: the node is left inactive and playOnAwake is off, so
// whoever uses bloodFx must activate the node and start it.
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
    // Drops already in the air keep their own path when the warrior moves or turns.
    fx->main.simulationSpace = engine::SimulationSpace::World;
    // With no steady rate, all the drops come from the one burst at time 0. Its 22 drops equal
    // maxParticles, so raising one number means raising the other.
    fx->emission.rateOverTime = 0.f;
    fx->emission.bursts = {{0.f, kBloodDrops}};
    fx->shape.type = engine::ParticleShapeType::Sphere;
    fx->shape.radius = 0.1f;
    node.SetActive(false);
    return fx;
}

// The stored outfit's template, or the first registered one while the game data is not loaded.
std::vector<std::string> registeredOutfits;

// Tries the stored outfit first, then the first registered template. An empty result means there
// is nothing to show, and Build then adds no model.
std::string WornOutfitPath(int index) {
    if (!G::dc.gd.skins.empty()) {
        std::string path = Warrilor::OutfitPath(index);
        if (!path.empty()) return path;
    }
    return registeredOutfits.empty() ? std::string() : registeredOutfits.front();
}

}  // namespace

std::string WarriorBuilder::LookName(int look) { return OutfitLook::At(look).name; }

void WarriorBuilder::RegisterTemplates(engine::World& world, const std::vector<Skins>& skins) {
    // A second call replaces the list, so the fallback in WornOutfitPath does not name outfits of
    // earlier game data.
    registeredOutfits.clear();
    for (size_t i = 0; i < skins.size(); ++i) {
        // The look follows the position, not the name: reordering the records changes what each
        // outfit wears, and the outfit at position kLooks gets look 0 again.
        const int look = static_cast<int>(i) % kLooks;
        std::string path = Warrilor::kOutfitTemplates + skins[i].name;
        // The look is captured by value because the function runs at instantiation, long after
        // this loop has ended.
        world.templates().Register(path, [look](engine::Node& root) { BuildOutfit(root, look); });
        registeredOutfits.push_back(std::move(path));
    }
    if (registeredOutfits.empty()) {  // a game data without outfits still shows a warrior
        std::string path = std::string(Warrilor::kOutfitTemplates) + "1";
        world.templates().Register(path, [](engine::Node& root) { BuildOutfit(root, 0); });
        registeredOutfits.push_back(std::move(path));
    }
    // The outfit is chosen when this template is instantiated, not here, so a change of the stored
    // index counts for the next warrior.
    world.templates().Register("Warrilor", [](engine::Node& root) { Build(root); });
}

Warrilor* WarriorBuilder::Build(engine::Node& root) {
    auto* warrilor = root.AddComponent<Warrilor>();
    const int k = Prefs::Get(StoredKeys::OutfitIndex);
    const std::string path = WornOutfitPath(k);
    // The model is created directly under the root. If there is no path or no instance, the
    // component stays without an outfit.
    if (engine::Node* model = path.empty() ? nullptr : root.world().Instantiate(path, &root))
        warrilor->TakeOutfit(k, *model);
    return warrilor;
}

void WarriorBuilder::BuildOutfit(engine::Node& model, int look) {
    look = OutfitLook::Wrap(look);
    engine::World& w = model.world();
    auto* character = model.AddComponent<Character>();
    auto* trigger = model.AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                                engine::CapsuleCollider::Axis::Y, kBodyCentre);
    // A trigger reports overlaps without pushing the bodies that touch it.
    trigger->isTrigger = true;
    character->bodyTrigger = trigger;
    // Hangs under the model and not under the animated figure, so the aim point stays still while
    // the body moves.
    w.CreateNode("TargetPoint", &model)->localPosition = rig::kTargetPoint;

    // The node names from here down must match the part paths in WarriorRig.h, which start below
    // "Juese"; a renamed part would no longer be found by its path.
    engine::Node* figure = w.CreateNode("Juese", &model);
    figure->AddComponent<engine::Animator>()->SetController(WarriorAnimation::Controller());
    character->jueSeController = figure->AddComponent<JueSeController>();
    engine::Node* hips = Part(w, "Hips", figure, rig::kHips, Model("Hips", look, outfitparts::Hips));
    // Both legs draw one mesh and differ only in their joints, at x -0.13 and 0.13.
    Part(w, "LegL", hips, rig::kLegL, Model("Leg", look, outfitparts::Leg));
    Part(w, "LegR", hips, rig::kLegR, Model("Leg", look, outfitparts::Leg));
    engine::Node* torso = Part(w, "Torso", hips, rig::kTorso, Model("Torso", look, outfitparts::Torso));
    Part(w, "Head", torso, rig::kHead, Model("Head", look, outfitparts::Head));
    Part(w, "ArmL", torso, rig::kShoulderL, Model("Arm", look, outfitparts::Arm));
    Part(w, "ArmR", torso, rig::kShoulderR, Model("Arm", look, outfitparts::Arm));
    // The key holds no look number, so every outfit shares this hand; a hand that varied by look
    // would need the number in its key.
    Part(w, "HandL", torso, rig::kHandL, meshkit::Cached("Outfit/Hand", [] { return outfitparts::Hand().Merge(); }));
    Part(w, "HandR", torso, rig::kHandR, meshkit::Cached("Outfit/Hand", [] { return outfitparts::Hand().Merge(); }));
    // Its height is 0.62 + 0.05 + 0.28 = 0.95, level with the centre of the trigger volume.
    character->bodyMesh = Part(w, "BodyMesh", torso, rig::kBodyMesh, nullptr);
    // Stands 1.1 - 0.62 - 0.05 = 0.43 above the torso joint, which puts it on the aim point at
    // rest. The mount hangs below it, so turning the pivot swings the shield around that point.
    engine::Node* pivot = Part(w, "ShieldArm", torso, rig::kShieldArm, nullptr);
    engine::Node* mount = Part(w, "dunPai_parent", pivot, rig::kShieldRestAt, nullptr);
    mount->SetLocalEulerAngles(rig::kShieldRestAngles);
    character->shieldContainer = mount;

    character->bloodFx = BuildBlood(*w.CreateNode("Blood", &model));
    // Under the model for the same reason as the aim point: the animated hips do not carry it
    // along.
    auto* shadow = w.CreateNode("Shadow", &model)->AddComponent<FigureShadow>();
    shadow->radius = kShadowRadius;
    shadow->opacity = kShadowOpacity;
}
