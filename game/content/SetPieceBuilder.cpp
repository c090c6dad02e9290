/*
 * Lays out one armed figure on its own floating platform for each spot in the stage layout, plus a
 * camera station facing it. Build walks the spots and places a root node carrying an Enemy. The
 * helpers then hang the platform, figure, shield and death effects under that root and store what
 * the Enemy needs in its fields. The root has to be positioned before the helpers run, because the
 * platform is built at the root's position. The two parent nodes are handed to the controller at
 * the end.
 */
#include "game/content/SetPieceBuilder.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/BurstFx.h"
#include "game/content/EnemyBuilder.h"
#include "game/content/EnemyClips.h"
#include "game/content/FigureShadow.h"
#include "game/content/Island.h"
#include "game/content/IslandBuilder.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/content/StageLayout.h"
#include "game/core/GameManager.h"
#include "game/looks/Looks.h"
#include "game/throw/Enemy.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using meshkit::Shape;
namespace pal = palette;

// [SECTION] looks: assets/looks/stage.json ("setPieceFigure")
const SetPieceMakingLook& Look() { return stage::Layout().setPieceFigure; }

// The warrior's kind of round shield, its face along +z: steel rim, navy face, gold cross and boss.
engine::MeshPtr ShieldMesh() {
    // The mesh is cached under one fixed key, so nothing that differs from figure to figure may go
    // into it.
    return meshkit::Cached("SetPiece/Shield", [] {
        const float d = Look().shieldDiameter;
        const Vec3 flat{90.f, 0.f, 0.f};  // a cylinder's axis turned from y to z
        meshkit::PartList p;
        // Each layer sits further along +z than the one before, so the coloured faces do not
        // coincide. The navy disc is 0.88 of the full diameter, which leaves a steel rim showing.
        p.Add(Shape::Disc, {0.f, 0.f, 0.f}, {d, 0.05f, d}, pal::kSteel, flat)
            .Add(Shape::Disc, {0.f, 0.f, 0.02f}, {d * 0.88f, 0.04f, d * 0.88f}, pal::kNavy, flat)
            .Add(Shape::Box, {0.f, 0.f, 0.045f}, {d * 0.66f, 0.09f, 0.03f}, pal::kGold)
            .Add(Shape::Box, {0.f, 0.f, 0.045f}, {0.09f, d * 0.66f, 0.03f}, pal::kGold)
            .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.22f, 0.22f, 0.13f}, pal::kGold);
        return p.Merge();
    });
}

// The platform materials by land: what `pingtai` shows in each land the levels use.
const std::vector<engine::MaterialPtr>& LandMaterials() {
    // The position in this list is the land number: 0 is grass, 1 is sand. A new land's material
    // goes at the end.
    static const std::vector<engine::MaterialPtr> materials = {engine::Material::Make(pal::kGrass),
                                                               engine::Material::Make(pal::kSand)};
    return materials;
}

// Builds the island at the root's position, hangs it under the root and returns its top face for
// the caller to keep as the enemy's pingtai. The number n varies the seed from one platform to the
// next: 71 for the first, 72 for the second.
engine::Node* BuildPlatform(engine::World& w, engine::Node& root, int n) {
    IslandLook look;
    look.name = "Platform";
    look.top = root.position();
    look.radius = stage::Layout().setPiecePlatformSize;
    look.depth = Look().platformDepth;
    look.seed = 70u + static_cast<unsigned>(n);
    Island* island = IslandBuilder::Build(w, look);
    island->node().SetParent(&root);
    // Taken while the island still holds its top, since that pointer is cleared below.
    engine::Node* top = &island->top->node();
    top->name = "pingtai";
    island->top = nullptr;  // the figure's Enemy gives the top its land, not the island itself
    return top;
}

// The type picks both the scale and the body. The shadow is a child of the figure, so it goes
// wherever the figure goes.
void BuildFigure(engine::World& w, engine::Node& root, Enemy& enemy, int type) {
    engine::Node* figure = w.CreateNode("Figure", &root);
    figure->localPosition = Look().figureAt;
    figure->localScale = Vec3(EnemyBuilder::ScaleOf(type));
    EnemyBuilder::BuildFigure(*figure, type);
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->SetController(EnemyClips::SetPieceController());
    enemy.enemyAni = animator;
    auto* shadow = w.CreateNode("Shadow", figure)->AddComponent<FigureShadow>();
    shadow->radius = Look().shadowRadius;
    shadow->opacity = Look().shadowOpacity;
}

// Both nodes are built complete but switched off, and the enemy keeps pointers to them. The
// effects use seed, seed + 1 and seed + 2, so callers must space their seeds at least three apart.
void BuildEffects(engine::World& w, engine::Node& root, Enemy& enemy, unsigned seed) {
    engine::Node* shield = w.CreateNode("DropShield", &root);
    shield->localPosition = Look().shieldAt;
    shield->SetLocalEulerAngles(Look().shieldAngles);
    meshkit::Draw(*shield, ShieldMesh());
    shield->SetActive(false);
    enemy.dropShield = shield;

    engine::Node* fx = w.CreateNode("EnemyDeadFx", &root);
    fx->localPosition = Look().deadFxAt;
    BurstFx::Build(*w.CreateNode("Dust", fx), Looks::Get().particles.fallenDust, seed);
    BurstFx::Build(*w.CreateNode("Blood", fx), Looks::Get().particles.fallenBlood, seed + 1);
    BurstFx::Build(*w.CreateNode("Stars", fx), Looks::Get().particles.fallenStars, seed + 2);
    fx->SetActive(false);
    enemy.enemyDeadFx = fx;
}

}  // namespace

void SetPieceBuilder::Build(engine::World& w, GameManager* gm) {
    engine::Node* figures = w.CreateNode("EnemyParent");
    engine::Node* stations = w.CreateNode("EnemyCameraParent");
    int n = 0;
    for (const SetPieceSpotLook& spot : stage::Layout().setPiece) {
        // Counted before use, so names and seeds start at 1, while the stations below are numbered
        // from 0: SetPiece_1 goes with Station_0.
        ++n;
        engine::Node* root = w.CreateNode("SetPiece_" + std::to_string(n), figures);
        root->SetPosition(spot.top);
        root->SetEulerAngles({0.f, 180.f + spot.turn, 0.f});  // its +z, the figure's face, towards the warrior
        auto* enemy = root->AddComponent<Enemy>();
        enemy->pingtai = BuildPlatform(w, *root, n);
        enemy->pingtaiMat = LandMaterials();
        BuildFigure(w, *root, *enemy, spot.type);
        // Steps of ten keep the effect seeds apart: 210 to 212 for the first figure, 220 to 222
        // for the second.
        BuildEffects(w, *root, *enemy, 200u + 10u * static_cast<unsigned>(n));

        engine::Node* station = w.CreateNode("Station_" + std::to_string(n - 1), stations);
        // The offset turns with the spot, so the camera keeps the same place relative to each
        // figure. The position comes before LookAt, which aims from where the station stands.
        station->SetPosition(spot.top + engine::AngleAxis(spot.turn, engine::Up()) * stage::Layout().tourStationOffset);
        station->LookAt(spot.top + stage::Layout().tourLookAt);
    }
    // Without a controller the nodes are still built, just not wired to anything.
    if (gm) {
        gm->enemyParent = figures;
        gm->enemyCameraParent = stations;
    }
}
