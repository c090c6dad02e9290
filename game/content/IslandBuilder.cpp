/*
 * Turns an IslandLook into a scene node carrying an Island component and two child meshes. Build
 * makes one Rim and hands it to both TopMesh and RockMesh, so the lip's lower ring is also the
 * rock's first ring and the two meshes meet there. Irregularity comes from Jag, keyed by the
 * look's seed and a slot number, so a shape doesn't depend on the order of calls. Proportions
 * common to all islands come from Making().
 */
#include "game/content/IslandBuilder.h"

#include <cmath>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "game/content/Island.h"
#include "game/content/MeshKit.h"
#include "game/content/Palette.h"
#include "game/looks/Looks.h"

namespace {

// [SECTION] looks: the shape every island shares, in assets/looks/stage.json ("islandShape")
const IslandMakingLook& Making() { return Looks::Get().stage.islandShape; }

constexpr float kPi = 3.14159265f;

// A fixed pseudo-random value in [-1, 1] for (seed, i): the same island on every run, and the world's own
// random draws stay untouched.
float Jag(unsigned seed, unsigned i) {
    unsigned h = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // The low 16 bits run from 0 to 65535, so both ends are reached: 0 gives -1 and 65535 /
    // 32767.5 - 1 gives 1.
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.f;
}

// Scales the colour only and keeps alpha. Nothing is clamped, so a factor above 1 can push a
// channel past 1.
engine::Vec4 Shade(engine::Vec4 c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }

// Both rings have one entry per corner, and the same index means the same direction from the
// centre; the quads between them rely on that.
struct Rim {
    std::vector<engine::Vec3> corners;  // the top face's rim, y = 0
    std::vector<engine::Vec3> lip;      // the lip's lower ring
};

Rim MakeRim(const IslandLook& look) {
    const IslandMakingLook& shape = Making();
    Rim rim;
    for (int i = 0; i < shape.corners; ++i) {
        // Angle 0 points along +z and grows towards +x. The jag must stay under half a step to
        // keep the corners in order: with 12 corners a step is about 0.52 rad, so under 0.26.
        // Radii use slots from 100 up, so they vary independently of the angles.
        const float a = 2.f * kPi * i / shape.corners + shape.angleJag * Jag(look.seed, i);
        const float r = 1.f + shape.rimJag * Jag(look.seed, 100 + i);
        const engine::Vec3 p(look.radius.x * r * std::sin(a), 0.f, look.radius.y * r * std::cos(a));
        rim.corners.push_back(p);
        rim.lip.push_back({p.x * shape.lipOut, -shape.lipDrop, p.z * shape.lipOut});
    }
    return rim;
}

// The flat top and its lip, white: the island's land material gives the colour.
engine::MeshPtr TopMesh(const IslandLook& look, const Rim& rim) {
    auto mesh = std::make_shared<engine::Mesh>();
    const IslandMakingLook& shape = Making();
    const int corners = shape.corners;
    // The point passed with each face lies on the body's inner side of it: under the top here, on
    // the axis inside the rock in AddRock.
    const engine::Vec3 below(0.f, -1.f, 0.f);
    for (int i = 0; i < corners; ++i) {
        const int j = (i + 1) % corners;
        const engine::Vec4 face = Shade(engine::Vec4(1.f), 1.f + 0.5f * shape.shadeJag * Jag(look.seed, 200 + i));
        mesh->AddTriangle(engine::Vec3(0.f), rim.corners[i], rim.corners[j], below, face);
        const engine::Vec4 lip = Shade(engine::Vec4(1.f), shape.topShade + shape.shadeJag * Jag(look.seed, 300 + i));
        mesh->AddQuad(rim.corners[i], rim.corners[j], rim.lip[j], rim.lip[i], below, lip);
    }
    return mesh;
}

// The earth under the lip: bands narrowing to a tip, darker as they go down.
void AddRock(engine::Mesh& mesh, const IslandLook& look, const Rim& rim) {
    const IslandMakingLook& shape = Making();
    const int corners = shape.corners;
    std::vector<engine::Vec3> upper = rim.lip;
    // The tip strays from the axis by at most 15% of each radius: 0.3 for a radius of 2.
    const engine::Vec3 tip(look.radius.x * 0.15f * Jag(look.seed, 400), -look.depth,
                           look.radius.y * 0.15f * Jag(look.seed, 401));
    const int bands = static_cast<int>(shape.bands.size());
    // Runs one pass more than there are bands: with three, passes 0 to 2 add quads and pass 3
    // closes the last ring to the tip with triangles.
    for (int b = 0; b <= bands; ++b) {
        std::vector<engine::Vec3> lower;
        if (b < bands)
            for (int i = 0; i < corners; ++i) {
                // Widths are shares of the lip ring, not of the band above, so jags don't add up
                // on the way down. Each band has 20 slots (band 1, corner 3 uses 523), which keeps
                // bands independent for up to 20 corners.
                const float w = shape.bands[b].width * (1.f + shape.rockJag * Jag(look.seed, 500 + 20 * b + i));
                lower.push_back({rim.lip[i].x * w, -look.depth * shape.bands[b].down, rim.lip[i].z * w});
            }
        // Needs at least one band, because the colour share divides by their number.
        const engine::Vec4 earth = glm::mix(palette::kEarthTop, palette::kEarthLow, float(b) / float(bands));
        const engine::Vec3 inside(0.f, -look.depth * (b < bands ? shape.bands[b].down : 1.f) * 0.5f, 0.f);
        for (int i = 0; i < corners; ++i) {
            const int j = (i + 1) % corners;
            const engine::Vec4 c = Shade(earth, 1.f + shape.shadeJag * Jag(look.seed, 600 + 20 * b + i));
            if (b < bands)
                mesh.AddQuad(upper[i], upper[j], lower[j], lower[i], inside, c);
            else
                mesh.AddTriangle(upper[i], upper[j], tip, inside, c);
        }
        upper = lower;
    }
    // The lip's underside, in case the view catches it from below.
    for (int i = 0; i < corners; ++i)
        mesh.AddTriangle(engine::Vec3(0.f, -shape.lipDrop, 0.f), rim.lip[i], rim.lip[(i + 1) % corners],
                         engine::Vec3(0.f, 1.f, 0.f), palette::kEarthTop);
}

// Bushes on the far half of the rim and stones on the near half, so that none stands where a figure does.
meshkit::PartList Decorations(const IslandLook& look) {
    using meshkit::Shape;
    const RimDressLook& bush = Making().bushes;
    const RimDressLook& stone = Making().stones;
    meshkit::PartList parts;
    for (int i = 0; i < look.bushes; ++i) {
        // Start and span are in half turns, and the +0.5 centres each bush in its slice. A start
        // of 0.5 and span of 1 with two bushes would give 0.75 and 1.25, that is 135 and 225
        // degrees, both on the -z side before the jag.
        const float a = kPi * (bush.start + bush.span * (i + 0.5f) / look.bushes) + bush.jag * Jag(look.seed, 700 + i);
        const engine::Vec3 at(look.radius.x * bush.ring * std::sin(a), 0.f, look.radius.y * bush.ring * std::cos(a));
        const float s = bush.size + bush.sizeJag * Jag(look.seed, 720 + i);
        parts.Add(Shape::Sphere, at + engine::Vec3(0.f, 0.22f * s, 0.f), engine::Vec3(s, 0.8f * s, s), palette::kBush)
            .Add(Shape::Sphere, at + engine::Vec3(0.28f * s, 0.15f * s, -0.1f * s), engine::Vec3(0.7f * s),
                 Shade(palette::kBush, 0.9f));
    }
    for (int i = 0; i < look.stones; ++i) {
        const float a =
            kPi * (stone.start + stone.span * (i + 0.5f) / look.stones) + stone.jag * Jag(look.seed, 740 + i);
        const engine::Vec3 at(look.radius.x * stone.ring * std::sin(a), 0.05f,
                              look.radius.y * stone.ring * std::cos(a));
        const float s = stone.size + stone.sizeJag * Jag(look.seed, 760 + i);
        parts.Add(Shape::Box, at, engine::Vec3(s, 0.7f * s, 0.8f * s), palette::kStone,
                  engine::Vec3(10.f * Jag(look.seed, 780 + i), 40.f * Jag(look.seed, 790 + i), 0.f));
    }
    return parts;
}

engine::MeshPtr RockMesh(const IslandLook& look, const Rim& rim) {
    auto rock = std::make_shared<engine::Mesh>();
    AddRock(*rock, look, rim);
    const meshkit::PartList decorations = Decorations(look);
    if (decorations.empty()) return rock;
    // Both parts are already in the island's own space, hence the identity matrices.
    return engine::MergeMeshes(
        {{rock, engine::Mat4(1.f), engine::Vec4(1.f)}, {decorations.Merge(), engine::Mat4(1.f), engine::Vec4(1.f)}});
}

}  // namespace

Island* IslandBuilder::Build(engine::World& world, const IslandLook& look) {
    // Every number of the look is in the key: two looks share a model only when they are the same.
    const std::string key = "Island/" + look.name + "/" + std::to_string(look.seed) + "/" +
                            std::to_string(look.radius.x) + "/" + std::to_string(look.radius.y) + "/" +
                            std::to_string(look.depth) + "/" + std::to_string(look.bushes) + "/" +
                            std::to_string(look.stones);
    // The look's position is not in the key: the meshes are built around the origin and the root
    // node places them.
    const Rim rim = MakeRim(look);
    const engine::MeshPtr& top = meshkit::Cached(key + "/Top", [&] { return TopMesh(look, rim); });
    const engine::MeshPtr& rock = meshkit::Cached(key + "/Rock", [&] { return RockMesh(look, rim); });

    engine::Node* root = world.CreateNode(look.name);
    root->SetPosition(look.top);
    auto* island = root->AddComponent<Island>();
    island->radius = look.radius;
    island->top = meshkit::Draw(*world.CreateNode("Top", root), top);
    meshkit::Draw(*world.CreateNode("Rock", root), rock);
    // Must follow the assignment of the top, since ShowLand colours only a top that is already
    // set.
    island->ShowLand(0);
    return island;
}
