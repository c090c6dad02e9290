/*
 * Builds a bridge as one merged mesh on a node midway between its two ends. BridgeParts lays out
 * planks, rails and posts round that midpoint, with z along the bridge and y = 0 at the planks'
 * top. The merged mesh is cached, and the Island added last makes the span walkable.
 */
#include "game/content/BridgeBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"

namespace {

using engine::Vec3;
using meshkit::Shape;

// [SECTION] looks: scene units
constexpr float kPlankPitch = 0.32f;  // from one plank to the next
constexpr float kPlankDepth = 0.24f;
constexpr float kPlankThickness = 0.08f;
constexpr float kRailHeight = 0.55f;
constexpr float kRailThickness = 0.05f;
constexpr float kPostSize = 0.1f;
constexpr float kShade[] = {1.f, 0.9f, 0.96f, 0.86f, 1.04f};  // plank to plank, so the boards read

meshkit::PartList BridgeParts(const BridgeLook& look, float length) {
    meshkit::PartList p;
    // The pitch is a target, not exact: a length of 3.3 holds 10 planks, which are then spread
    // 0.33 apart, the first centred at z = -1.485. A very short bridge still gets one plank.
    const int planks = std::max(1, static_cast<int>(std::floor(length / kPlankPitch)));
    for (int i = 0; i < planks; ++i) {
        const float z = -0.5f * length + (i + 0.5f) * length / planks;
        const float shade = kShade[i % std::size(kShade)];
        p.Add(Shape::Box, {0.f, -0.5f * kPlankThickness, z}, {look.width, kPlankThickness, kPlankDepth},
              palette::kWood * engine::Vec4(shade, shade, shade, 1.f));
    }
    for (float side : {-1.f, 1.f}) {
        const float x = side * 0.5f * look.width;
        p.Add(Shape::Box, {x, kRailHeight, 0.f}, {kRailThickness, kRailThickness, length}, palette::kLeather);
        for (float end : {-0.5f, 0.f, 0.5f})
            p.Add(Shape::Box, {x, 0.5f * kRailHeight, end * length}, {kPostSize, kRailHeight + 0.1f, kPostSize},
                  palette::kLeather);
    }
    return p;
}

}  // namespace

Island* BridgeBuilder::Build(engine::World& world, const BridgeLook& look) {
    const float length = std::fabs(look.to.z - look.from.z);
    engine::Node* root = world.CreateNode(look.name);
    root->SetPosition(0.5f * (look.from + look.to));
    // Length and width shape the mesh and so belong in the key.
    const std::string key = "Bridge/" + look.name + "/" + std::to_string(length) + "/" + std::to_string(look.width);
    meshkit::Draw(*root, meshkit::Cached(key, [&] { return BridgeParts(look, length).Merge(); }));
    // A length of 3.4 gives a z radius of 2, against 1.7 to the end of the planks.
    auto* ground = root->AddComponent<Island>();
    // Walkable to its ends: the footprint's ellipse is a little longer than the planks.
    ground->radius = {0.5f * look.width, 0.5f * length / 0.85f};
    return ground;
}
