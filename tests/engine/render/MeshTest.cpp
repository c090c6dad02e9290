// Meshes from primitives: faceted, facing outwards, wound the way the renderer culls.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Primitives.h"

using namespace engine;

namespace {

// Checks generated meshes by geometry, without drawing them. A Shape pairs a maker with the
// triangle count and upper bounds it should give, and ExpectOutwardFacets goes through the
// vertices three at a time, comparing stored normals with those computed from the corners. Further
// tests cover a flat plane, merged and mirrored parts, and the version number that changes on
// edits.
struct Shape {
    std::string name;
    std::function<MeshPtr()> make;
    int triangles;
    Vec3 boundsMax;
};

// Every triangle's stored normal is its face normal, points away from the centre, and the vertices
// run counter-clockwise on screen seen from outside (cross(b - a, c - a) points inwards).
void ExpectOutwardFacets(const Mesh& m, const std::string& name) {
    ASSERT_EQ(m.vertices.size() % 3, 0u) << name;
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const auto &a = m.vertices[i], &b = m.vertices[i + 1], &c = m.vertices[i + 2];
        // Comparing with the centroid works because these shapes are convex and centred on the
        // origin, so the direction from the origin to a face points outwards.
        const Vec3 centroid = (a.position + b.position + c.position) / 3.f;
        const Vec3 inward = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        ASSERT_GT(glm::dot(a.normal, centroid), 0.f) << name << " triangle " << i / 3 << " faces inwards";
        // The cross product of the corners points inwards for the expected winding, so its
        // negative must match the stored normal; swapping two corners would give -1.
        ASSERT_NEAR(glm::dot(a.normal, -inward), 1.f, 1e-3f) << name << " triangle " << i / 3 << " winding";
        ASSERT_EQ(a.normal, b.normal) << name << ": one normal per face";
        ASSERT_EQ(a.normal, c.normal) << name;
    }
}

TEST(MeshTest, PrimitivesAreClosedOutwardFacingFacets) {
    // One subdivision splits each triangle in four, 20 to 80. A cylinder has 2 triangles per side
    // segment and 1 per segment in each cap, 8 x 4 = 32. Each capsule end has 2 rings of 8
    // segments with 2 triangles each, less 8 where the ring closes at the pole: 24, so 16 + 48 =
    // 64 in all.
    const Shape shapes[] = {
        {"box",
         [] {
             return MakeBox({2.f, 4.f, 6.f});
         },
         12,
         {1.f, 2.f, 3.f}},
        {"icosahedron", [] { return MakeSphere(1.f, 0); }, 20, Vec3(0.f)},
        {"icosphere", [] { return MakeSphere(2.f, 1); }, 80, Vec3(0.f)},
        {"cylinder", [] { return MakeCylinder(1.f, 2.f, 8); }, 8 * 4, {1.f, 1.f, 1.f}},
        {"cone", [] { return MakeCone(1.f, 2.f, 8); }, 8 * 2, {1.f, 1.f, 1.f}},
        {"capsule", [] { return MakeCapsule(0.5f, 3.f, 8, 2); }, 8 * 2 + 2 * (8 * 2 * 2 - 8), {0.5f, 1.5f, 0.5f}},
    };
    for (const Shape& s : shapes) {
        const MeshPtr m = s.make();
        EXPECT_EQ(m->triangleCount(), s.triangles) << s.name;
        ExpectOutwardFacets(*m, s.name);
        // Zero bounds mark the spheres, whose extents are not checked.
        if (s.boundsMax != Vec3(0.f)) {
            const Vec3 hi = m->boundsMax(), lo = m->boundsMin();
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(hi[k], s.boundsMax[k], 1e-4f) << s.name << " axis " << k;
                EXPECT_NEAR(lo[k], -s.boundsMax[k], 1e-4f) << s.name << " axis " << k;
            }
        }
    }
}

TEST(MeshTest, APlaneFacesUp) {
    const MeshPtr m = MakePlane({2.f, 4.f});
    ASSERT_EQ(m->triangleCount(), 2);
    for (auto& v : m->vertices) EXPECT_EQ(v.normal, Vec3(0.f, 1.f, 0.f));
    // The second size is the extent along z, so {2, 4} reaches 1 in x and 2 in z, with no height.
    EXPECT_EQ(m->boundsMax(), Vec3(1.f, 0.f, 2.f));
}

TEST(MeshTest, MergingKeepsEachPartsPlaceColourAndOutwardFaces) {
    const MeshPtr box = MakeBox(Vec3(1.f), {1.f, 0.5f, 1.f, 1.f});
    const MeshPtr merged = MergeMeshes({
        {box, PartTransform({5.f, 0.f, 0.f}), {0.5f, 1.f, 1.f, 1.f}},
        {box, PartTransform({-5.f, 0.f, 0.f}, Vec3(0.f), {-1.f, 2.f, 1.f}), Vec4(1.f)},  // mirrored in x
        {nullptr, Mat4(1.f), Vec4(1.f)},
    });
    // Two boxes of 12 triangles; the part with a null mesh adds nothing.
    ASSERT_EQ(merged->triangleCount(), 24);
    for (size_t part = 0; part < 2; ++part) {
        const Vec3 centre(part == 0 ? 5.f : -5.f, 0.f, 0.f);
        // Parts keep their order in the list, 12 triangles x 3 = 36 vertices each.
        for (size_t i = part * 36; i < part * 36 + 36; i += 3) {
            const auto &a = merged->vertices[i], &b = merged->vertices[i + 1], &c = merged->vertices[i + 2];
            const Vec3 centroid = (a.position + b.position + c.position) / 3.f;
            const Vec3 inward = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(a.normal, centroid - centre), 0.f) << "part " << part;
            // Mirroring in one axis reverses the winding, so the merge has to turn the corners
            // back or the second part would be culled from outside.
            EXPECT_LT(glm::dot(inward, a.normal), 0.f) << "part " << part << " winding";
        }
    }
    // The mesh's own colour is multiplied by the part's: (1, 0.5, 1) x (0.5, 1, 1) = (0.5, 0.5,
    // 1).
    EXPECT_EQ(merged->vertices[0].color, Vec4(0.5f, 0.5f, 1.f, 1.f));
    EXPECT_NEAR(merged->boundsMax().y, 1.f, 1e-5f) << "the mirrored part is scaled 2 in y";
    EXPECT_NE(merged->id(), box->id());
}

TEST(MeshTest, EditedMeshesAskForAnotherUpload) {
    auto m = std::make_shared<Mesh>();
    const uint32_t v0 = m->version();
    m->AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, Vec4(1.f));
    m->MarkChanged();
    EXPECT_NE(m->version(), v0);
    // The first two corners coincide, so the triangle has no area.
    m->AddTriangle({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, Vec4(1.f));
    EXPECT_EQ(m->triangleCount(), 1) << "degenerate triangles are dropped";
}

}  // namespace
