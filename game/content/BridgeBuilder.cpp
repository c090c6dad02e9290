/*
 * Builds a walkable bridge centred between two points, from one cached mesh of planks, rails and
 * posts. Length is the z difference alone and no turn is applied, so the bridge runs along z.
 */
#include "game/content/BridgeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/looks/Looks.h"

namespace {

using engine::Vec3;
using meshkit::Shape;

// [SECTION] looks: assets/looks/stage.json ("bridge")
const BridgeMakingLook& Look() { return Looks::Get().stage.bridge; }

meshkit::PartList BridgeParts(const BridgeLook& look, float length) {
    const BridgeMakingLook& boards = Look();
    meshkit::PartList p;
    // The count is rounded down and the planks spread evenly over the length: 10 at a pitch of 0.6
    // gives 16 planks, 0.625 apart, the first centred at -4.6875. A very short bridge still gets
    // one.
    const int planks = std::max(1, static_cast<int>(std::floor(length / boards.plankPitch)));
    for (int i = 0; i < planks; ++i) {
        const float z = -0.5f * length + (i + 0.5f) * length / planks;
        const float shade = boards.shades.empty() ? 1.f : boards.shades[i % boards.shades.size()];
        // Centred half a thickness down, which puts the walking surface at y = 0.
        p.Add(Shape::Box, {0.f, -0.5f * boards.plankThickness, z},
              {look.width, boards.plankThickness, boards.plankDepth},
              palette::kWood * engine::Vec4(shade, shade, shade, 1.f));
    }
    for (float side : {-1.f, 1.f}) {
        const float x = side * 0.5f * look.width;
        p.Add(Shape::Box, {x, boards.railHeight, 0.f}, {boards.railThickness, boards.railThickness, length},
              palette::kLeather);
        for (float end : {-0.5f, 0.f, 0.5f})
            p.Add(Shape::Box, {x, 0.5f * boards.railHeight, end * length},
                  {boards.postSize, boards.railHeight + 0.1f, boards.postSize}, palette::kLeather);
    }
    return p;
}

}  // namespace

Island* BridgeBuilder::Build(engine::World& world, const BridgeLook& look) {
    const float length = std::fabs(look.to.z - look.from.z);
    engine::Node* root = world.CreateNode(look.name);
    root->SetPosition(0.5f * (look.from + look.to));
    // Bridges with equal keys share a mesh, so the key holds the length and width that shape it.
    const std::string key = "Bridge/" + look.name + "/" + std::to_string(length) + "/" + std::to_string(look.width);
    meshkit::Draw(*root, meshkit::Cached(key, [&] { return BridgeParts(look, length).Merge(); }));
    // For a length of 8.5 the radius along z is 4.25 / 0.85 = 5.
    auto* ground = root->AddComponent<Island>();
    // Walkable to its ends: the footprint's ellipse is a little longer than the planks.
    ground->radius = {0.5f * look.width, 0.5f * length / 0.85f};
    return ground;
}
