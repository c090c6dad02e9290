/*
 * Builds triangle-list meshes in code and merges them. Each builder hands corners to the mesh
 * together with a point on the inner side, and the faces are turned away from that point, so
 * corner order need not be worked out by hand. Cylinder, cone and capsule are put together from
 * bands and discs, while the sphere is refined from an icosahedron. MergeMeshes bakes each part's
 * transform and colour into copied vertices, so the source meshes stay as they were and can be
 * used again.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Angle 0 points along +z and a quarter turn along +x: radius 2 at 90 degrees and y = 1 gives (2,
// 1, 0).
Vec3 Ring(float radius, float angle, float y) { return {radius * std::sin(angle), y, radius * std::cos(angle)}; }

// A band of quads between two rings (same segment count), facing away from the point `inside` on the axis.
void Band(Mesh& m, float r0, float y0, float r1, float y1, int segments, const Vec4& color, const Vec3& inside) {
    // Each segment is one quad split along p00-p11. With 4 segments, s = 1 spans 90 to 180
    // degrees.
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.f * kPi * s / segments, a1 = 2.f * kPi * (s + 1) / segments;
        const Vec3 p00 = Ring(r0, a0, y0), p01 = Ring(r0, a1, y0), p10 = Ring(r1, a0, y1), p11 = Ring(r1, a1, y1);
        m.AddTriangle(p00, p01, p11, inside, color);  // degenerate at a point (apex, pole): skipped
        m.AddTriangle(p00, p11, p10, inside, color);
    }
}

// A flat disc at height y facing away from `inside`.
void Disc(Mesh& m, float radius, float y, int segments, const Vec4& color, const Vec3& inside) {
    const Vec3 centre(0.f, y, 0.f);
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.f * kPi * s / segments, a1 = 2.f * kPi * (s + 1) / segments;
        m.AddTriangle(centre, Ring(radius, a0, y), Ring(radius, a1, y), inside, color);
    }
}

}  // namespace

MeshPtr MakeBox(Vec3 size, Vec4 color) {
    auto m = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    const Vec3 o(0.f);
    // Corners 0 to 3 go round the -z face and 4 to 7 repeat them at +z, so corner i + 4 lies
    // straight across from i. The origin is inside the box and serves all six faces.
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m->AddQuad(p[0], p[1], p[2], p[3], o, color);  // -z
    m->AddQuad(p[5], p[4], p[7], p[6], o, color);  // +z
    m->AddQuad(p[4], p[0], p[3], p[7], o, color);  // -x
    m->AddQuad(p[1], p[5], p[6], p[2], o, color);  // +x
    m->AddQuad(p[3], p[2], p[6], p[7], o, color);  // +y
    m->AddQuad(p[4], p[5], p[1], p[0], o, color);  // -y
    return m;
}

MeshPtr MakeSphere(float radius, int subdivisions, Vec4 color) {
    // The golden ratio, about 1.618: the corners (±1, ±t, 0) and their rotations through the axes
    // form a regular icosahedron.
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<glm::ivec3> f = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                 {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each level multiplies the faces by four, so the limit of 4 already means 20 * 256 = 5120
    // triangles.
    subdivisions = std::clamp(subdivisions, 0, 4);
    for (int s = 0; s < subdivisions; ++s) {
        // Two faces share each edge, so the midpoint is kept under its sorted corner pair and the
        // second face finds it. Indices (7, 2) and (2, 7) give the same key.
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            auto key = std::minmax(a, b);
            if (auto it = mid.find(key); it != mid.end()) return it->second;
            // Normalizing pushes the midpoint out to the unit sphere; without it, subdividing
            // would only split the flat faces.
            v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
            return mid[key] = static_cast<int>(v.size()) - 1;
        };
        std::vector<glm::ivec3> next;
        for (auto& tri : f) {
            const int ab = midpoint(tri.x, tri.y), bc = midpoint(tri.y, tri.z), ca = midpoint(tri.z, tri.x);
            // Three corner triangles and the middle one replace the old face, all in its winding.
            next.insert(next.end(), {{tri.x, ab, ca}, {tri.y, bc, ab}, {tri.z, ca, bc}, {ab, bc, ca}});
        }
        f = std::move(next);
    }
    auto m = std::make_shared<Mesh>();
    for (auto& tri : f) {
        const Vec3 a = v[static_cast<size_t>(tri.x)] * radius, b = v[static_cast<size_t>(tri.y)] * radius,
                   c = v[static_cast<size_t>(tri.z)] * radius;
        // Longitude becomes u and latitude v: +z maps to (0.5, 0.5), +x to (0.75, 0.5) and the top
        // pole to v = 1.
        auto uv = [](const Vec3& p) {
            const Vec3 n = glm::normalize(p);
            return Vec2(0.5f + std::atan2(n.x, n.z) / (2.f * kPi), 0.5f + std::asin(n.y) / kPi);
        };
        m->AddTriangle(a, b, c, Vec3(0.f), color, uv(a), uv(b), uv(c));
    }
    return m;
}

MeshPtr MakeCylinder(float radius, float height, int segments, Vec4 color) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    Band(*m, radius, -h, radius, h, segments, color, Vec3(0.f));
    Disc(*m, radius, h, segments, color, Vec3(0.f));
    Disc(*m, radius, -h, segments, color, Vec3(0.f));
    return m;
}

MeshPtr MakeCone(float radius, float height, int segments, Vec4 color) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // The upper ring has radius 0, so both its points coincide at the apex and one triangle per
    // segment remains.
    Band(*m, radius, -h, 0.f, h, segments, color, Vec3(0.f));
    Disc(*m, radius, -h, segments, color, Vec3(0.f));
    return m;
}

MeshPtr MakeCapsule(float radius, float height, int segments, int rings, Vec4 color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // A shorter height would make the straight part negative; at exactly 2 * radius, body is 0 and
    // the capsule is a sphere.
    height = std::max(height, 2.f * radius);
    auto m = std::make_shared<Mesh>();
    const float body = height * 0.5f - radius;  // half length of the straight part
    Band(*m, radius, -body, radius, body, segments, color, Vec3(0.f));
    for (int cap = -1; cap <= 1; cap += 2) {
        // Each cap is a convex half sphere around its own centre, which therefore lies on the
        // inner side of all its bands.
        const Vec3 centre(0.f, cap * body, 0.f);
        for (int r = 0; r < rings; ++r) {
            // Angles run from the rim of the straight part (0) to the pole (90 degrees). With 3
            // rings the bands end at 30, 60 and 90 degrees.
            const float a0 = 0.5f * kPi * r / rings, a1 = 0.5f * kPi * (r + 1) / rings;
            const float y0 = cap * (body + radius * std::sin(a0)), y1 = cap * (body + radius * std::sin(a1));
            const float r1 = r + 1 == rings ? 0.f : radius * std::cos(a1);  // an exact pole: no needle triangles
            Band(*m, radius * std::cos(a0), y0, r1, y1, segments, color, centre);
        }
    }
    return m;
}

MeshPtr MakePlane(Vec2 size, Vec4 color) {
    auto m = std::make_shared<Mesh>();
    const Vec2 h = size * 0.5f;
    // The plane has no inside, so a point below it is given to make it face +y.
    m->AddQuad({-h.x, 0.f, -h.y}, {h.x, 0.f, -h.y}, {h.x, 0.f, h.y}, {-h.x, 0.f, h.y}, Vec3(0.f, -1.f, 0.f), color);
    return m;
}

Mat4 PartTransform(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
    // Read from right to left: a vertex is scaled first, then rotated, then moved, so the scale
    // acts along the part's own axes.
    return glm::translate(Mat4(1.f), position) * glm::mat4_cast(QuatFromEuler(eulerDegrees)) *
           glm::scale(Mat4(1.f), scale);
}

MeshPtr MergeMeshes(const std::vector<MeshPart>& parts) {
    auto m = std::make_shared<Mesh>();
    size_t total = 0;
    for (auto& part : parts)
        if (part.mesh) total += part.mesh->vertices.size();
    m->vertices.reserve(total);
    for (auto& part : parts) {
        if (!part.mesh) continue;
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale. It
        // needs an invertible transform, so no axis may be scaled to 0.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // An odd number of negative scales gives a negative determinant: (-1, 1, 1) mirrors, (-1,
        // -1, 1) is only a rotation.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.f;
        const auto& src = part.mesh->vertices;
        // Vertices are taken in whole triangles; one or two left over at the end are dropped.
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            MeshVertex tri[3];
            for (int k = 0; k < 3; ++k) {
                tri[k] = src[i + static_cast<size_t>(k)];
                tri[k].position = Vec3(part.transform * Vec4(tri[k].position, 1.f));
                tri[k].normal = glm::normalize(normalMatrix * tri[k].normal);
                tri[k].color *= part.color;
            }
            if (mirrored) std::swap(tri[1], tri[2]);  // a mirror turns the winding inside out
            m->vertices.insert(m->vertices.end(), tri, tri + 3);
        }
    }
    return m;
}

}  // namespace engine
