#include "game/content/ShieldParts.h"

#include <cmath>

#include "game/content/Palette.h"
#include "game/content/ShieldLook.h"

namespace shieldparts {

namespace {

using engine::Vec3;
using engine::Vec4;
using engine::ui::Rgb;
using meshkit::PartList;
using meshkit::Shape;
namespace pal = palette;

constexpr float kWidth = ShieldLook::kWidth;
constexpr float kDegree = 0.0174533f;
constexpr float kFront = 0.045f;   // the emblem's plane, just in front of the face
const Vec3 kFlat{90.f, 0.f, 0.f};  // a disc's axis turned from y to z

// [SECTION] outlines: a layer for the wood (behind), one for the rim, one for the face

// `grow` widens the outline (the rim is the outline grown a little, just behind the face).
void AddOutline(PartList& p, Outline o, float z, float thick, float grow, Vec4 color) {
    const float d = kWidth * (0.88f + grow);
    switch (o) {
        case Outline::Round:
        case Outline::Sun:
            p.Add(Shape::Disc, {0.f, 0.f, z}, {d, thick, d}, color, kFlat);
            break;
        case Outline::Kite: {
            const float side = d / std::sqrt(2.f);
            p.Add(Shape::Disc, {0.f, 0.12f, z}, {d, thick, d}, color, kFlat)
                .Add(Shape::Box, {0.f, -0.18f, z}, {side, side, thick}, color, {0.f, 0.f, 45.f});
            break;
        }
        case Outline::Tower:
            p.Add(Shape::Box, {0.f, 0.f, z}, {d * 0.94f, d * 1.36f, thick}, color);
            break;
        case Outline::Lozenge: {
            const float side = d / std::sqrt(2.f) * 1.04f;
            p.Add(Shape::Box, {0.f, 0.f, z}, {side, side, thick}, color, {0.f, 0.f, 45.f});
            break;
        }
        case Outline::Heater: {  // a flat top, round flanks, a point below
            const float side = d / std::sqrt(2.f) * 0.9f;
            p.Add(Shape::Box, {0.f, 0.3f, z}, {d, d * 0.4f, thick}, color)
                .Add(Shape::Disc, {0.f, 0.02f, z}, {d, thick, d * 0.9f}, color, kFlat)
                .Add(Shape::Box, {0.f, -0.14f, z}, {side, side, thick}, color, {0.f, 0.f, 45.f});
            break;
        }
        case Outline::Oval:
            p.Add(Shape::Disc, {0.f, 0.f, z}, {d, thick, d * 1.3f}, color, kFlat);
            break;
        case Outline::Hexagon:  // three bands across, each joining two opposite flat sides
            for (float turn : {0.f, 60.f, 120.f})
                p.Add(Shape::Box, {0.f, 0.f, z}, {d, d * 0.577f, thick}, color, {0.f, 0.f, turn});
            break;
        case Outline::Flower:  // a disc ringed by petals
            p.Add(Shape::Disc, {0.f, 0.f, z}, {d * 0.8f, thick, d * 0.8f}, color, kFlat);
            for (int i = 0; i < 8; ++i) {
                const float a = i * 45.f * kDegree;
                p.Add(Shape::Disc, {0.3f * d * std::sin(a), 0.3f * d * std::cos(a), z}, {d * 0.42f, thick, d * 0.42f},
                      color, kFlat);
            }
            break;
        case Outline::Leaf:  // an oval drawn out to a point at both ends
            p.Add(Shape::Disc, {0.f, 0.f, z}, {d, thick, d * 1.1f}, color, kFlat);
            for (float end : {-1.f, 1.f})
                p.Add(Shape::Cone, {0.f, end * d * 0.6f, z}, {d * 0.42f, d * 0.26f, thick}, color,
                      {0.f, 0.f, end > 0.f ? 0.f : 180.f});
            break;
    }
}

// [SECTION] emblems

void AddCross(PartList& p, const ShieldLook& k) {
    p.Add(Shape::Box, {0.f, 0.f, kFront}, {kWidth * 0.66f, 0.09f, 0.03f}, k.emblem)
        .Add(Shape::Box, {0.f, 0.f, kFront}, {0.09f, kWidth * 0.66f, 0.03f}, k.emblem)
        .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.24f, 0.24f, 0.14f}, k.emblem);
}

void AddChevron(PartList& p, const ShieldLook& k) {  // two bands meeting in a point, and a boss above them
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Box, {side * 0.2f, -0.08f, kFront}, {0.5f, 0.13f, 0.03f}, k.emblem, {0.f, 0.f, side * 38.f});
    p.Add(Shape::Sphere, {0.f, 0.3f, 0.05f}, {0.2f, 0.2f, 0.12f}, k.emblem);
}

void AddStuds(PartList& p, const ShieldLook& k) {  // planks, an iron boss and a ring of studs
    for (int i = -1; i <= 1; ++i)
        p.Add(Shape::Box, {i * 0.26f, 0.f, 0.03f}, {0.02f, kWidth * 0.8f, 0.02f}, Rgb(0x7A4A24));
    p.Add(Shape::Sphere, {0.f, 0.f, 0.06f}, {0.3f, 0.3f, 0.18f}, k.emblem);
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.f * kDegree;
        p.Add(Shape::Sphere, {0.4f * std::sin(a), 0.4f * std::cos(a), 0.04f}, Vec3(0.07f), k.emblem);
    }
}

void AddDiamond(PartList& p, const ShieldLook& k) {
    p.Add(Shape::Box, {0.f, 0.08f, kFront}, {0.3f, 0.3f, 0.03f}, k.emblem, {0.f, 0.f, 45.f})
        .Add(Shape::Box, {0.f, -0.36f, kFront}, {0.8f, 0.07f, 0.03f}, k.emblem)
        .Add(Shape::Box, {0.f, 0.5f, kFront}, {0.8f, 0.07f, 0.03f}, k.emblem);
}

void AddStar(PartList& p, const ShieldLook& k) {  // eight points: two squares, one turned
    p.Add(Shape::Box, {0.f, 0.f, kFront}, {0.4f, 0.4f, 0.03f}, k.emblem)
        .Add(Shape::Box, {0.f, 0.f, kFront}, {0.4f, 0.4f, 0.03f}, k.emblem, {0.f, 0.f, 45.f})
        .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.16f, 0.16f, 0.1f}, k.face);
}

void AddRays(PartList& p, const ShieldLook& k) {  // spikes round the rim and a sun in the middle
    for (int i = 0; i < 12; ++i) {
        const float deg = i * 30.f, a = deg * kDegree;
        p.Add(Shape::Cone, {0.55f * std::sin(a), 0.55f * std::cos(a), 0.f}, {0.14f, 0.2f, 0.05f}, k.rim,
              {0.f, 0.f, -deg});
    }
    p.Add(Shape::Disc, {0.f, 0.f, 0.035f}, {0.42f, 0.03f, 0.42f}, k.emblem, kFlat)
        .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.2f, 0.2f, 0.1f}, Rgb(0xFFE27A));
}

void AddLongCross(PartList& p, const ShieldLook& k) {  // a cross from rim to rim, its arms high
    p.Add(Shape::Box, {0.f, -0.04f, kFront}, {0.17f, 0.9f, 0.03f}, k.emblem)
        .Add(Shape::Box, {0.f, 0.16f, kFront}, {0.9f, 0.17f, 0.03f}, k.emblem);
}

void AddWaves(PartList& p, const ShieldLook& k) {  // three rows of crests
    for (int row = -1; row <= 1; ++row)
        for (int i = 0; i < 4; ++i) {
            const float x = -0.3f + i * 0.2f;
            p.Add(Shape::Box, {x, row * 0.3f, kFront}, {0.22f, 0.07f, 0.03f}, k.emblem,
                  {0.f, 0.f, i % 2 ? -32.f : 32.f});
        }
}

void AddSnowflake(PartList& p, const ShieldLook& k) {  // six arms, each with a pair of twigs
    for (int i = 0; i < 6; ++i) {
        const float deg = i * 60.f, a = deg * kDegree;
        const Vec3 along{-std::sin(a), std::cos(a), 0.f};
        p.Add(Shape::Box, along * 0.2f + Vec3(0.f, 0.f, kFront), {0.07f, 0.4f, 0.03f}, k.emblem, {0.f, 0.f, deg});
        for (float side : {-1.f, 1.f})
            p.Add(Shape::Box, along * 0.27f + Vec3(0.f, 0.f, kFront), {0.05f, 0.16f, 0.03f}, k.emblem,
                  {0.f, 0.f, deg + side * 45.f});
    }
    p.Add(Shape::Disc, {0.f, 0.f, kFront}, {0.14f, 0.04f, 0.14f}, k.emblem, kFlat);
}

void AddBlossom(PartList& p, const ShieldLook& k) {  // the flower's heart
    p.Add(Shape::Disc, {0.f, 0.f, 0.035f}, {0.36f, 0.03f, 0.36f}, k.emblem, kFlat)
        .Add(Shape::Sphere, {0.f, 0.f, 0.05f}, {0.16f, 0.16f, 0.1f}, Rgb(0xFF9A3C));
}

void AddVein(PartList& p, const ShieldLook& k) {  // a midrib and three pairs of veins
    p.Add(Shape::Box, {0.f, -0.05f, kFront}, {0.06f, 1.1f, 0.03f}, k.emblem);
    for (int i = 0; i < 3; ++i)
        for (float side : {-1.f, 1.f})
            p.Add(Shape::Box, {side * 0.14f, -0.22f + i * 0.25f, kFront}, {0.05f, 0.34f, 0.03f}, k.emblem,
                  {0.f, 0.f, -side * 55.f});
}

void AddDragonEye(PartList& p, const ShieldLook& k) {  // horns over the rim, a slit eye in the middle
    for (float side : {-1.f, 1.f})
        p.Add(Shape::Cone, {side * 0.34f, 0.5f, 0.f}, {0.16f, 0.36f, 0.08f}, k.rim, {0.f, 0.f, -side * 28.f});
    p.Add(Shape::Sphere, {0.f, 0.f, 0.04f}, {0.62f, 0.34f, 0.07f}, k.emblem)
        .Add(Shape::Box, {0.f, 0.f, 0.075f}, {0.07f, 0.3f, 0.02f}, Rgb(0x15161A))
        .Add(Shape::Sphere, {0.f, 0.f, 0.03f}, {0.72f, 0.42f, 0.05f}, k.rim);  // the lid round it
}

void AddEmblem(PartList& p, const ShieldLook& k) {
    switch (k.mark) {
        case Emblem::Cross:
            return AddCross(p, k);
        case Emblem::Chevron:
            return AddChevron(p, k);
        case Emblem::Studs:
            return AddStuds(p, k);
        case Emblem::Diamond:
            return AddDiamond(p, k);
        case Emblem::Star:
            return AddStar(p, k);
        case Emblem::Rays:
            return AddRays(p, k);
        case Emblem::LongCross:
            return AddLongCross(p, k);
        case Emblem::Waves:
            return AddWaves(p, k);
        case Emblem::Snowflake:
            return AddSnowflake(p, k);
        case Emblem::Blossom:
            return AddBlossom(p, k);
        case Emblem::Vein:
            return AddVein(p, k);
        case Emblem::DragonEye:
            return AddDragonEye(p, k);
    }
}

}  // namespace

PartList Shield(const ShieldLook& k) {
    PartList p;
    AddOutline(p, k.outline, -0.035f, 0.04f, 0.06f, pal::kWood);  // the back
    AddOutline(p, k.outline, 0.f, 0.05f, 0.12f, k.rim);
    AddOutline(p, k.outline, 0.02f, 0.04f, 0.f, k.face);
    AddEmblem(p, k);
    p.Add(Shape::Box, {0.f, 0.f, -0.065f}, {0.12f, kWidth * 0.5f, 0.03f}, pal::kLeather);  // the strap
    return p;
}

}  // namespace shieldparts
