/*
 * Turns the numbers of stage::Layout() into the nodes around the play area. Small helpers first
 * translate that data into the look structs that IslandBuilder and BridgeBuilder take, while the
 * sun, the ground and the clouds are put together here from engine components. BuildCamera and
 * Build are separate entry points that share nothing but the layout and the palette, and neither
 * keeps a pointer to what it makes.
 */
#include "game/content/SceneryBuilder.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/BridgeBuilder.h"
#include "game/content/Drift.h"
#include "game/content/IslandBuilder.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/content/StageLayout.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using meshkit::Shape;

// The islands in the look: the three play happens on, where the stage puts them, and those in the distance.
IslandLook Island(std::string name, Vec3 top, Vec2 size, const IslandShapeLook& shape) {
    // The values are matched by position, so their order must follow IslandLook. The seed is cast
    // because braces refuse an implicit narrowing conversion.
    return {std::move(name), top, size, shape.depth, unsigned(shape.seed), shape.bushes, shape.stones};
}
std::vector<IslandLook> Islands(const StageLook& s) {
    std::vector<IslandLook> out = {
        Island("WarriorIsland", stage::WarriorIsland(), s.warriorIsland.size, s.warriorIsland.shape),
        Island("NextIsland", stage::NextIsland(), s.nextIsland.size, s.nextIsland.shape),
        Island("SquadIsland", stage::SquadIsland(), s.squadIsland.size, s.squadIsland.shape),
    };
    // The number goes up before it is used, so the distant islands are named from FarIsland_1.
    int i = 0;
    for (const FarIslandLook& far : s.farIslands)
        out.push_back(Island("FarIsland_" + std::to_string(++i), far.top, far.size, far.shape));
    return out;
}

// From inside the warrior's island's rim to inside the next island's, where the run crosses.
BridgeLook Bridge(const StageLook& s) {
    // Both ends are pulled in along z so that the deck overlaps the islands. With the feet at z =
    // 0, bridgeStartAhead 2, the next island at z = 30 and bridgeEndShort 3, it runs from 2 to 27.
    const Vec3 next = stage::NextIsland();
    return {"Bridge",
            {s.warriorFeet.x, s.warriorFeet.y, s.warriorFeet.z + s.bridgeStartAhead},
            {next.x, next.y, next.z - s.bridgeEndShort},
            s.bridgeWidth};
}

// A puffy cloud one unit wide: a few flattened balls, the middle one biggest.
meshkit::PartList CloudParts() {
    const engine::Vec4 white = palette::kCloud;
    meshkit::PartList p;
    // Taking the second triple as full widths, the outer balls reach from -0.42 - 0.1 = -0.52 to
    // 0.27 + 0.19 = 0.46, which gives the one unit that the clouds' scale counts on.
    p.Add(Shape::Sphere, {0.f, 0.05f, 0.f}, {0.5f, 0.36f, 0.4f}, white)
        .Add(Shape::Sphere, {-0.26f, -0.02f, 0.03f}, {0.36f, 0.26f, 0.3f}, white)
        .Add(Shape::Sphere, {0.27f, -0.03f, -0.02f}, {0.38f, 0.24f, 0.3f}, white)
        .Add(Shape::Sphere, {0.1f, 0.14f, 0.05f}, {0.3f, 0.26f, 0.26f}, white)
        .Add(Shape::Sphere, {-0.42f, -0.06f, 0.f}, {0.2f, 0.14f, 0.18f}, white);
    return p;
}

void BuildSun(engine::World& w) {
    engine::Node* sun = w.CreateNode("Directional Light");
    // Aiming at its own position plus the travel vector turns the light along sunTravel wherever
    // the node stands. The vector's length does not matter, but it must not be zero.
    sun->LookAt(sun->position() + stage::Layout().sunTravel);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Vec3(palette::kSun);
    light->intensity = stage::Layout().sunIntensity;
    light->ambientColor = Vec3(palette::kSkyLight);
    light->ambientStrength = stage::Layout().ambient;
}

void BuildGround(engine::World& w) {
    engine::Node* ground = w.CreateNode("Ground");
    ground->tag = "Ground";
    ground->SetPosition({0.f, stage::Layout().groundHeight, stage::Layout().warriorFeet.z});
    // The size is part of the key, so a mesh cached for one size is not handed out for another.
    const engine::MeshPtr& plane = meshkit::Cached("Ground" + std::to_string(stage::Layout().groundSize),
                                                   [] { return engine::MakePlane(Vec2(stage::Layout().groundSize)); });
    meshkit::Draw(*ground, plane, meshkit::Unlit(palette::kHaze));
    // What falls past the islands lands on it: a thick slab whose top is the drawn plane.
    constexpr float kThickness = 2.f;
    // The box is centred half its thickness down: 2 thick and centred at -1, it spans -2 to 0 in
    // the node's space.
    ground->AddComponent<engine::BoxCollider>(Vec3(stage::Layout().groundSize, kThickness, stage::Layout().groundSize),
                                              Vec3(0.f, -0.5f * kThickness, 0.f));
}

void BuildClouds(engine::World& w) {
    engine::Node* clouds = w.CreateNode("Clouds");
    // The clouds share one merged mesh. As it is one unit wide, a size of 6 gives a cloud about 6
    // units wide.
    const engine::MeshPtr& mesh = meshkit::Cached("Cloud", [] { return CloudParts().Merge(); });
    int i = 0;
    const float wrap = stage::Layout().cloudWrap;
    for (const CloudLook& c : stage::Layout().clouds) {
        engine::Node* cloud = w.CreateNode("Cloud_" + std::to_string(++i), clouds);
        cloud->localPosition = c.at;
        cloud->localScale = Vec3(c.size);
        meshkit::Draw(*cloud, mesh);
        auto* drift = cloud->AddComponent<Drift>();
        drift->speed = c.speed;
        // cloudWrap is half the width of the band: 60 gives -60 to 60.
        drift->minX = -wrap;
        drift->maxX = wrap;
    }
}

}  // namespace

// Build does not call this, so a scene needs both calls to have a view and something in it.
engine::Node* SceneryBuilder::BuildCamera(engine::World& w) {
    engine::Node* node = w.CreateNode("Main Camera");
    node->tag = "MainCamera";
    node->SetPosition(stage::Layout().camera.position);
    node->SetEulerAngles(stage::Layout().camera.angles);
    auto* camera = node->AddComponent<engine::Camera>();
    camera->fieldOfView = stage::Layout().fieldOfView;
    camera->fitAspect = stage::Layout().framedAspect;
    camera->background = engine::CameraBackground::SkyGradient;
    camera->skyTop = Vec3(palette::kSkyTop);
    camera->skyHorizon = Vec3(palette::kSkyHorizon);
    camera->fogDensity = stage::Layout().fogDensity;
    return node;
}

void SceneryBuilder::Build(engine::World& w) {
    BuildSun(w);
    // The vector returned by Islands lives until the loop ends, so each look stays valid while its
    // island is built.
    for (const IslandLook& look : Islands(stage::Layout())) IslandBuilder::Build(w, look);
    BridgeBuilder::Build(w, Bridge(stage::Layout()));
    BuildGround(w);
    BuildClouds(w);
}
