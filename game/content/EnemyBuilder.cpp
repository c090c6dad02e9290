/*
 * Assembles an enemy template in code from the look of its type. MakeParts lists the primitive
 * shapes of five rigid parts, measured from the feet; AddPart turns each list into a node at the
 * part's joint, drawing a mesh cached by type and part. Build wraps that figure with the body,
 * animator, trigger capsule, shadow, launcher and hit effects. Clips and squad code find the nodes
 * by name and child position, so both are part of the contract.
 */
#include "game/content/EnemyBuilder.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/BurstFx.h"
#include "game/content/EnemyClips.h"
#include "game/content/FigureShadow.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/looks/Looks.h"
#include "game/throw/EnemyDatas.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: assets/looks/enemies.json (game/looks/EnemyLooks.h); the parts below in scene units from the
// feet, the figure facing +z before the body turns round
const EnemyLooks& Look() { return Looks::Get().enemies; }
using EnemyLook = EnemyTypeLook;

// Pivots of the moving parts, from the feet.
constexpr float kHip = 0.45f;
constexpr float kShoulder = 1.0f;

// Types are numbered from 1 and the looks from 0: type 6 reads types[5], while 0 or 7 falls back
// to types[0]. The looks must therefore hold at least kTypes entries.
const EnemyLook& LookOf(int type) { return Look().types[type >= 1 && type <= EnemyBuilder::kTypes ? type - 1 : 0]; }

// The parts of one figure, each placed from the feet and stored relative to its own pivot.
struct FigureParts {
    struct Part {
        Vec3 pivot;
        meshkit::PartList parts;
        // Callers give positions from the feet, and the pivot is subtracted here so that the part
        // turns about its joint. The pivot must be set before the first Add; changing it later
        // would leave the shapes already added in the wrong place.
        Part& Add(Shape shape, Vec3 at, Vec3 size, Vec4 color, Vec3 euler = Vec3(0.f)) {
            parts.Add(shape, at - pivot, size, color, euler);
            return *this;
        }
    };
    Part legL, legR, upper, armL, armR;
};

// The bow in the left hand: a brown arc of five staves with its string, upright beside the figure.
void AddBow(FigureParts::Part& arm, Vec3 hand) {
    constexpr float kRadius = 0.46f, kSpan = 1.1f;  // radians each way from the grip
    for (int i = 0; i < 5; ++i) {
        // Spreads the staves evenly from -1.1 to 1.1 radians: i = 0 gives -1.1, i = 2 gives 0 at
        // the grip, i = 4 gives 1.1. Each stave is then tilted by -a, converted to degrees, to lie
        // along the arc.
        const float a = kSpan * (i - 2) / 2.f;
        const Vec3 at = hand + Vec3(0.f, kRadius * std::sin(a), kRadius * (std::cos(a) - 1.f) + 0.14f);
        arm.Add(Shape::Box, at, {0.05f, 0.26f, 0.05f}, pal::kBow, {-a * 57.2958f, 0.f, 0.f});
    }
    // The string joins the two ends of the arc: the tips lie about 0.41 above and below the hand
    // and 0.11 behind it, so the string is about 0.82 long. It uses the same radius, span and 0.14
    // offset as the staves and must change with them.
    const float tipY = kRadius * std::sin(kSpan), tipZ = kRadius * (std::cos(kSpan) - 1.f) + 0.14f;
    arm.Add(Shape::Box, hand + Vec3(0.f, 0.f, tipZ), {0.012f, 2.f * tipY, 0.012f}, pal::kString);
}

void AddLegs(FigureParts& f) {
    for (FigureParts::Part* leg : {&f.legL, &f.legR}) {
        // The left side is -x; the sign mirrors one set of numbers for both legs.
        const float side = leg == &f.legL ? -1.f : 1.f;
        leg->Add(Shape::Box, {side * 0.13f, 0.07f, 0.03f}, {0.18f, 0.14f, 0.28f}, pal::kLeather)
            .Add(Shape::Cylinder, {side * 0.13f, 0.3f, 0.f}, {0.16f, 0.36f, 0.16f}, Look().legs);
    }
}

void AddArms(FigureParts& f, const EnemyLook& look) {
    const float w = look.build;
    for (FigureParts::Part* arm : {&f.armL, &f.armR}) {
        const float side = arm == &f.armL ? -1.f : 1.f;
        arm->Add(Shape::Cylinder, {side * 0.33f * w, 0.8f, 0.f}, {0.14f, 0.42f, 0.14f}, pal::kCrimson,
                 {0.f, 0.f, side * 8.f})
            .Add(Shape::Sphere, {side * 0.37f * w, 0.58f, 0.02f}, Vec3(0.15f), pal::kSkin);
    }
    // The bow is added to the left arm's own part, so it merges into that mesh and swings with the
    // arm. Its x matches the left hand's, including the build factor.
    AddBow(f.armL, {-0.37f * w, 0.78f, 0.08f});
}

void AddUpper(FigureParts& f, const EnemyLook& look) {
    // The build widens the tunic, the belt and the shoulder plates, while the head, helmet and
    // quiver keep their size. A heavy figure is thus broader without a bigger head.
    const float w = look.build;
    FigureParts::Part& u = f.upper;
    for (float side : {-1.f, 1.f})
        u.Add(Shape::Sphere, {side * 0.09f, 1.34f, 0.225f}, {0.06f, 0.07f, 0.04f}, pal::kEye);
    u.Add(Shape::Cylinder, {0.f, 0.52f, 0.f}, {0.62f * w, 0.3f, 0.5f}, pal::kCrimson)
        .Add(Shape::Cylinder, {0.f, 0.84f, 0.f}, {0.54f * w, 0.44f, 0.42f}, pal::kCrimson)
        .Add(Shape::Cylinder, {0.f, 0.66f, 0.f}, {0.58f * w, 0.08f, 0.46f}, pal::kLeather)
        .Add(Shape::Cylinder, {0.f, 1.07f, 0.f}, {0.34f, 0.07f, 0.3f}, look.captain ? pal::kGold : pal::kCrimsonDark)
        .Add(Shape::Sphere, {0.f, 1.33f, 0.f}, Vec3(0.5f), pal::kSkin)
        .Add(Shape::Sphere, {0.f, 1.47f, -0.02f}, {0.56f, 0.42f, 0.56f}, pal::kHelmetDark)  // the helmet
        .Add(Shape::Cylinder, {0.f, 1.39f, -0.02f}, {0.64f, 0.04f, 0.64f}, pal::kHelmetDark)
        .Add(Shape::Cylinder, {0.08f, 0.86f, -0.24f}, {0.15f, 0.4f, 0.15f}, pal::kLeather, {0.f, 0.f, -15.f})
        .Add(Shape::Box, {0.12f, 1.06f, -0.25f}, {0.1f, 0.06f, 0.06f}, Look().fletching, {0.f, 0.f, -15.f});  // quiver
    // The heavy and captain flags are tested separately, so a look may carry both sets of extras.
    if (look.heavy) {  // steel on the shoulders and the chest, a nose guard
        for (float side : {-1.f, 1.f})
            u.Add(Shape::Sphere, {side * 0.3f * w, 1.0f, 0.f}, {0.26f, 0.18f, 0.26f}, pal::kSteel)
                .Add(Shape::Box, {side * 0.1f, 0.86f, 0.2f}, {0.18f, 0.3f, 0.05f}, pal::kSteel,
                     {0.f, side * 12.f, 0.f});
        u.Add(Shape::Box, {0.f, 1.3f, 0.26f}, {0.05f, 0.15f, 0.04f}, pal::kSteel);
    }
    if (look.captain)  // a gold knob and a plume sweeping back from it
        u.Add(Shape::Sphere, {0.f, 1.69f, -0.02f}, Vec3(0.11f), pal::kGold)
            .Add(Shape::Sphere, {0.f, 1.84f, -0.08f}, {0.15f, 0.34f, 0.2f}, pal::kPlume, {-25.f, 0.f, 0.f})
            .Add(Shape::Sphere, {0.f, 1.9f, -0.22f}, {0.12f, 0.3f, 0.16f}, pal::kPlume, {-60.f, 0.f, 0.f})
            .Add(Shape::Sphere, {0.f, 1.86f, -0.36f}, {0.1f, 0.24f, 0.12f}, pal::kPlume, {-95.f, 0.f, 0.f});
}

FigureParts MakeParts(const EnemyLook& look) {
    FigureParts f;
    // All pivots come before the Add functions below, which store shapes relative to them. The
    // shoulders move out with the build, as the arms' shapes do, so the joint stays at the same
    // place on a broad torso.
    f.legL.pivot = {-0.13f, kHip, 0.f};
    f.legR.pivot = {0.13f, kHip, 0.f};
    f.upper.pivot = {0.f, kHip, 0.f};
    f.armL.pivot = {-0.31f * look.build, kShoulder, 0.f};
    f.armR.pivot = {0.31f * look.build, kShoulder, 0.f};
    AddLegs(f);
    AddArms(f, look);
    AddUpper(f, look);
    return f;
}

// One moving part: a node at its pivot (relative to `parent`'s pivot) drawing its cached mesh.
engine::Node* AddPart(engine::Node& parent, const char* name, const FigureParts::Part& part, Vec3 parentPivot,
                      const std::string& key) {
    engine::Node* node = parent.world().CreateNode(name, &parent);
    // Both pivots are measured from the feet, so their difference is the local offset: a shoulder
    // at 1.0 under a waist at 0.45 puts the arm node at y 0.55.
    node->localPosition = part.pivot - parentPivot;
    // The key alone identifies the mesh, so it has to name both type and part; two parts with one
    // key would draw the same shape.
    meshkit::Draw(*node, meshkit::Cached(key, [&] { return part.parts.Merge(); }));
    return node;
}

void AddHitFx(engine::Node& root, const EnemyLook& look) {
    engine::World& w = root.world();
    engine::Node* fx = w.CreateNode("HitFx", &root);
    // The effects hang from the unscaled root, so the offset is multiplied by the figure's height
    // here.
    fx->localPosition = Look().hitFx * look.height;
    BurstFx::Build(*w.CreateNode("Blood", fx), Looks::Get().particles.hitBlood, 101);
    BurstFx::Build(*w.CreateNode("Sparks", fx), Looks::Get().particles.hitSparks, 102);
    fx->SetActive(false);
}

}  // namespace

bool EnemyBuilder::IsCaptain(int type) { return LookOf(type).captain; }

bool EnemyBuilder::IsHeavy(int type) { return LookOf(type).heavy; }

float EnemyBuilder::ScaleOf(int type) { return LookOf(type).height; }

void EnemyBuilder::BuildFigure(engine::Node& animated, int type) {
    // The part lists are cheap; their meshes are merged once per look and shared by every copy.
    const FigureParts f = MakeParts(LookOf(type));
    // An unknown type gets the key of type 1, in step with LookOf, and so shares that type's
    // meshes.
    const std::string key = "Enemy/" + std::to_string(type >= 1 && type <= kTypes ? type : 1) + "/";
    engine::Node* rig = animated.world().CreateNode("Rig", &animated);
    AddPart(*rig, "LegL", f.legL, Vec3(0.f), key + "LegL");
    AddPart(*rig, "LegR", f.legR, Vec3(0.f), key + "LegR");
    // The arms are children of Upper, so they follow when the torso leans; the legs hang from Rig
    // and do not. The clips address these nodes by path, so a new name or parent here needs the
    // same change in the clips.
    engine::Node* upper = AddPart(*rig, "Upper", f.upper, Vec3(0.f), key + "Upper");
    AddPart(*upper, "ArmL", f.armL, f.upper.pivot, key + "ArmL");
    AddPart(*upper, "ArmR", f.armR, f.upper.pivot, key + "ArmR");
}

void EnemyBuilder::Build(engine::Node& root, int type) {
    engine::World& w = root.world();
    const EnemyLook& look = LookOf(type);
    // The layer is set on the figure too, because the capsule sits on that node and not on the
    // root.
    root.layer = kSquadLayer;
    root.AddComponent<EnemyDatas>();
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;

    // Body, Paotai and HitFx must be created in this order, since the squad's code expects them as
    // children 0, 1 and 2.
    engine::Node* figure = w.CreateNode("Body", &root);
    figure->layer = kSquadLayer;
    figure->SetLocalEulerAngles(Look().facing);
    figure->localScale = Vec3(look.height);
    BuildFigure(*figure, type);
    figure->AddComponent<engine::Animator>()->SetController(EnemyClips::SquadController());
    auto* trigger = figure->AddComponent<engine::CapsuleCollider>(
        Look().colliderRadius, Look().colliderHeight, engine::CapsuleCollider::Axis::Y, Look().colliderCentre);
    trigger->isTrigger = true;
    auto* shadow = w.CreateNode("Shadow", figure)->AddComponent<FigureShadow>();
    shadow->radius = Look().shadowRadius;
    shadow->opacity = Look().shadowOpacity;

    engine::Node* holder = w.CreateNode("Paotai", &root);
    engine::Node* launcher = w.CreateNode("paotai_1", holder);
    // The launcher is not under the scaled and turned figure, so its offset is multiplied by the
    // height by hand and is given in the root's unturned axes.
    launcher->localPosition = Look().launcher * look.height;
    w.CreateNode("paotai_2", launcher)->localPosition = Look().muzzle;
    auto* shot = launcher->AddComponent<engine::ClipPlayer>();
    shot->AddClip(EnemyClips::LauncherShot());
    // The shot clip waits to be played for a volley instead of running as soon as the template is
    // shown.
    shot->playAutomatically = false;

    AddHitFx(root, look);
    root.SetActive(false);  // the template stands inactive until placed
}
