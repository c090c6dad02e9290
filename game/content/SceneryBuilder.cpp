/*
 * Puts the scenery together from constant tables and the positions in stage, in two independent
 * entry points: BuildCamera makes the camera node and hands it back, while Build adds the light,
 * islands, bridge, ground and clouds and makes no camera, so a complete scene needs both calls.
 * Islands and the bridge are passed on to their own builders as look records; the rest is made
 * here as nodes with components. What carries over from one build to the next is mesh data, not
 * nodes.
 */
#include "game/content/SceneryBuilder.h"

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

// [SECTION] looks: the light, the islands and the clouds (scene units, world)
const Vec3 kSunTravel{0.45f, -0.62f, 0.64f};  // from the upper left and the front
constexpr float kSunIntensity = 1.f;
constexpr float kAmbient = 0.45f;

// The first three take their place and size from stage and so follow changes to the layout; the
// two far ones are fixed in world units here and must be moved by hand.
const IslandLook kIslands[] = {
    {"WarriorIsland", stage::kWarriorIsland, stage::kWarriorIslandSize, 3.4f, 11, 2, 2},
    {"NextIsland", stage::kNextIsland, stage::kNextIslandSize, 2.6f, 23, 1, 0},
    {"SquadIsland", stage::kSquadIsland, stage::kSquadIslandSize, 4.2f, 37, 3, 0},
    {"FarIsland_1", {-10.5f, 4.2f, 30.f}, {2.2f, 1.8f}, 3.f, 41, 1, 1},
    {"FarIsland_2", {11.5f, 9.5f, 38.f}, {2.8f, 2.2f}, 3.6f, 53, 2, 0},
};

// From inside the warrior's island's rim to inside the next island's, where the run crosses.
const BridgeLook kBridge{"Bridge",
                         {stage::kWarriorFeet.x, stage::kWarriorFeet.y, stage::kWarriorFeet.z + 1.6f},
                         {stage::kNextIsland.x, stage::kNextIsland.y, stage::kNextIsland.z - 1.0f},
                         1.1f};

struct CloudLook {
    Vec3 at;
    float size;   // width of the whole cloud
    float speed;  // drift along +x, units per second
};
const CloudLook kClouds[] = {
    {{-7.f, 14.f, 32.f}, 5.f, 0.25f}, {{9.f, 16.5f, 46.f}, 7.f, 0.18f}, {{-13.f, 3.f, 24.f}, 5.5f, 0.3f},
    {{12.f, 4.5f, 18.f}, 4.f, 0.22f}, {{2.f, 20.f, 70.f}, 11.f, 0.12f},
};
// The crossing is 90 units long, so a cloud at speed 0.25 needs 360 seconds for it and the
// slowest, at 0.12, needs 750. Starting x values in kClouds must lie inside this range; they now
// run from -13 to 12.
constexpr float kCloudWrap = 45.f;  // clouds drift between -this and +this along x

// A puffy cloud one unit wide: a few flattened balls, the middle one biggest.
meshkit::PartList CloudParts() {
    const engine::Vec4 white = palette::kCloud;
    meshkit::PartList p;
    // The outer balls set the width: the left one reaches -0.42 - 0.1 = -0.52 and the right one
    // 0.27 + 0.19 = 0.46, about 0.98 in all. Keep that near 1, because CloudLook::size is applied
    // as a plain scale.
    p.Add(Shape::Sphere, {0.f, 0.05f, 0.f}, {0.5f, 0.36f, 0.4f}, white)
        .Add(Shape::Sphere, {-0.26f, -0.02f, 0.03f}, {0.36f, 0.26f, 0.3f}, white)
        .Add(Shape::Sphere, {0.27f, -0.03f, -0.02f}, {0.38f, 0.24f, 0.3f}, white)
        .Add(Shape::Sphere, {0.1f, 0.14f, 0.05f}, {0.3f, 0.26f, 0.26f}, white)
        .Add(Shape::Sphere, {-0.42f, -0.06f, 0.f}, {0.2f, 0.14f, 0.18f}, white);
    return p;
}

void BuildSun(engine::World& w) {
    engine::Node* sun = w.CreateNode("Directional Light");
    // Only the direction of kSunTravel counts: the node is turned towards a point that far from
    // itself, so its own position cancels out.
    sun->LookAt(sun->position() + kSunTravel);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = Vec3(palette::kSun);
    light->intensity = kSunIntensity;
    light->ambientColor = Vec3(palette::kSkyLight);
    light->ambientStrength = kAmbient;
}

void BuildGround(engine::World& w) {
    engine::Node* ground = w.CreateNode("Ground");
    ground->tag = "Ground";
    ground->SetPosition({0.f, stage::kGroundHeight, stage::kWarriorFeet.z});
    // Static, so building the scene again reuses the same plane instead of making another.
    static const engine::MeshPtr plane = engine::MakePlane(Vec2(stage::kGroundSize));
    meshkit::Draw(*ground, plane, meshkit::Unlit(palette::kHaze));
    // What falls past the islands lands on it: a thick slab whose top is the drawn plane.
    constexpr float kThickness = 2.f;
    // The box is centred 1 unit below the node and is 2 thick, so it spans -2 to 0 and its top
    // stays level with the plane whatever kThickness is.
    ground->AddComponent<engine::BoxCollider>(Vec3(stage::kGroundSize, kThickness, stage::kGroundSize),
                                              Vec3(0.f, -0.5f * kThickness, 0.f));
}

void BuildClouds(engine::World& w) {
    engine::Node* clouds = w.CreateNode("Clouds");
    // Fetched once and drawn by every cloud in the loop; the clouds differ only in their node's
    // place, scale and drift.
    const engine::MeshPtr& mesh = meshkit::Cached("Cloud", [] { return CloudParts().Merge(); });
    int i = 0;
    for (const CloudLook& c : kClouds) {
        engine::Node* cloud = w.CreateNode("Cloud_" + std::to_string(++i), clouds);
        cloud->localPosition = c.at;
        // The same factor on all axes keeps the puffs' proportions: size 7 gives a cloud about 7
        // wide and 3 high.
        cloud->localScale = Vec3(c.size);
        meshkit::Draw(*cloud, mesh);
        auto* drift = cloud->AddComponent<Drift>();
        drift->speed = c.speed;
        drift->minX = -kCloudWrap;
        drift->maxX = kCloudWrap;
    }
}

}  // namespace

engine::Node* SceneryBuilder::BuildCamera(engine::World& w) {
    engine::Node* node = w.CreateNode("Main Camera");
    node->tag = "MainCamera";
    node->SetPosition(stage::kCameraPosition);
    node->SetEulerAngles(stage::kCameraAngles);
    auto* camera = node->AddComponent<engine::Camera>();
    camera->fieldOfView = stage::kFieldOfView;
    camera->fitAspect = stage::kFramedAspect;
    camera->background = engine::CameraBackground::SkyGradient;
    camera->skyTop = Vec3(palette::kSkyTop);
    camera->skyHorizon = Vec3(palette::kSkyHorizon);
    camera->fogDensity = stage::kFogDensity;
    return node;
}

void SceneryBuilder::Build(engine::World& w) {
    BuildSun(w);
    for (const IslandLook& look : kIslands) IslandBuilder::Build(w, look);
    BridgeBuilder::Build(w, kBridge);
    BuildGround(w);
    BuildClouds(w);
}
