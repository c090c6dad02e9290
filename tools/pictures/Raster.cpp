/*
 * Draws flat, smooth-edged pictures on the CPU. A Shape answers whether a point is inside and a
 * Paint gives the colour at a point; both are closures holding their own copies of their
 * parameters. Canvas::Fill samples a shape over each pixel and hands the paint's colour to Blend,
 * which Text uses as well, so later calls lie over earlier ones. Coordinates are in pixels with y
 * down, and colours stay floats with unmultiplied alpha until Rgba8 turns them into bytes for
 * Save.
 */
#include "tools/pictures/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Png.h"
#include "engine/text/TextRenderer.h"

namespace raster {

namespace {
// Gives 16 samples a pixel, so an edge's coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per side of a pixel
constexpr float kPi = 3.14159265f;
}  // namespace

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::dot(p - c, p - c) <= r * r; };
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 p) {
        const Vec2 d = (p - c) / radii;
        return glm::dot(d, d) <= 1.f;
    };
}

Shape RoundRect(Vec2 min, Vec2 max, float radius) {
    return [=](Vec2 p) {
        const Vec2 half = 0.5f * (max - min);
        // Caps the radius at half the shorter side, so a large one gives round ends; 0 gives
        // square corners.
        const float r = std::min(radius, std::min(half.x, half.y));
        const Vec2 q = glm::abs(p - 0.5f * (min + max)) - (half - Vec2(r));
        // Signed distance to the outline, negative inside. For (0,0) to (512,128) with radius 40,
        // the point (1,1) gives q = (39,39), so 55.2 - 40 = 15.2: outside, in the cut corner.
        return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r <= 0.f;
    };
}

Shape Polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        bool inside = false;
        // Even-odd rule: every edge crossed to the right of p flips the answer. Starting j at the
        // last point closes the outline.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            // The first test is true only when the edge's ends differ in y, which keeps the
            // division from being by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    };
}

Shape Ring(Vec2 c, float inner, float outer) {
    return [=](Vec2 p) {
        const float d2 = glm::dot(p - c, p - c);
        return d2 <= outer * outer && d2 >= inner * inner;
    };
}

Shape Wedge(Vec2 c, float radius, float halfAngle) {
    const float limit = halfAngle * kPi / 180.f;
    return [=](Vec2 p) {
        const Vec2 d = p - c;
        if (glm::dot(d, d) > radius * radius) return false;
        // The angle is 0 straight up and grows to either side, so a halfAngle of 30 gives a wedge
        // 60 degrees wide.
        return std::abs(std::atan2(d.x, -d.y)) <= limit;  // y down: up is -y
    };
}

Shape Minus(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return a(p) && !b(p); };
}

Paint Solid(Vec4 color) {
    return [=](Vec2) { return color; };
}

Paint Vertical(Vec4 top, Vec4 bottom, float y0, float y1) {
    return [=](Vec2 p) { return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

Paint Radial(Vec2 c, float radius, Vec4 inner, Vec4 outer) {
    return [=](Vec2 p) { return glm::mix(inner, outer, std::clamp(glm::length(p - c) / radius, 0.f, 1.f)); };
}

Vec4 Hex(uint32_t rgb, float alpha) {
    return Vec4(float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, alpha);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(size_t(width) * height, Vec4(0.f)) {}

void Canvas::Blend(int x, int y, Vec4 src) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || src.w <= 0.f) return;
    Vec4& dst = pixels_[size_t(y) * width_ + x];
    const float a = src.w + dst.w * (1.f - src.w);
    if (a <= 0.f) return;
    // Weights each colour by its share of the alpha, then divides by the total. Half-opaque over
    // half-opaque gives a = 0.75, with two thirds of the colour from src.
    const engine::Vec3 rgb = (engine::Vec3(src) * src.w + engine::Vec3(dst) * dst.w * (1.f - src.w)) / a;
    dst = Vec4(rgb, a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int inside = 0;
            Vec2 centre(0.f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
                    if (shape(p)) {
                        ++inside;
                        centre += p;
                    }
                }
            if (inside == 0) continue;
            // Takes the colour at the mean of the covered samples, not the pixel's centre, so a
            // gradient at an edge is read from the covered part.
            Vec4 c = paint(centre / float(inside));
            c.w *= float(inside) / (kSamples * kSamples);
            Blend(x, y, c);
        }
}

void Canvas::Text(engine::TextRenderer& fonts, std::string_view utf8, Vec2 centre, float size, float maxWidth,
                  Vec4 color, Vec4 outline) {
    const float width = fonts.Measure(utf8, size).x;
    // Shrinks text that is too wide and never enlarges it: 1200 wide at size 112 with a limit of
    // 700 becomes about size 65.
    if (width > maxWidth) size *= maxWidth / width;
    engine::TextStyle style;
    style.size = size;
    style.color = color;
    style.outline = outline.w > 0.f;
    style.outlineColor = outline;
    const engine::TextImage image = fonts.Render(utf8, style);
    const int x0 = int(std::lround(centre.x - 0.5f * image.width));
    const int y0 = int(std::lround(centre.y - 0.5f * image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            // Bytes become 0 to 1 floats here; parts of the text beyond the canvas are dropped by
            // Blend.
            Blend(x0 + x, y0 + y, Vec4(p[0], p[1], p[2], p[3]) / 255.f);
        }
}

std::vector<uint8_t> Canvas::Rgba8() const {
    // Four bytes a pixel, row by row from the top. Values are clamped before rounding so that none
    // wraps around in a byte.
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][k], 0.f, 1.f) * 255.f));
    return out;
}

bool Canvas::Save(const std::string& file) const {
    if (engine::SavePng(file, width_, height_, Rgba8())) return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace raster
