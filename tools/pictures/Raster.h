#pragma once
// A small software canvas for drawing the game's flat pictures: shapes filled with anti-aliased edges (4 x 4
// samples a pixel), colours that may vary over the shape (gradients), and text stamped from the game's own
// fonts. Pixels are straight-alpha RGBA floats, top row first, y down.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class TextRenderer;
}

namespace raster {

using engine::Vec2;
using engine::Vec4;

/// Whether a point (pixels, y down) is inside a shape.
using Shape = std::function<bool(Vec2)>;
/// The colour at a point of a shape.
using Paint = std::function<Vec4(Vec2)>;

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundRect(Vec2 min, Vec2 max, float radius);
Shape Polygon(std::vector<Vec2> points);
/// A ring between two radii.
Shape Ring(Vec2 centre, float inner, float outer);
/// A slice of a disc around the upward direction: `halfAngle` degrees each side of up.
Shape Wedge(Vec2 centre, float radius, float halfAngle);
/// Points inside `a` and not inside `b`.
Shape Minus(Shape a, Shape b);

Paint Solid(Vec4 color);
/// From `top` at y0 to `bottom` at y1.
Paint Vertical(Vec4 top, Vec4 bottom, float y0, float y1);
/// From `inner` at the centre to `outer` at `radius`.
Paint Radial(Vec2 centre, float radius, Vec4 inner, Vec4 outer);

/// "#RRGGBB" as a colour with `alpha`.
Vec4 Hex(uint32_t rgb, float alpha = 1.f);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// Paints `paint` over every pixel inside `shape`, blended over what is there.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Vec4 color) { Fill(shape, Solid(color)); }
    /// Text centred at `centre`, scaled down (never up) to fit `maxWidth`; white face, `outline` ring.
    void Text(engine::TextRenderer& fonts, std::string_view utf8, Vec2 centre, float size, float maxWidth, Vec4 color,
              Vec4 outline);
    /// Lays a pixel colour over the canvas (straight alpha).
    void Blend(int x, int y, Vec4 color);
    /// The pixels as 8-bit RGBA.
    std::vector<uint8_t> Rgba8() const;
    /// Writes a PNG; false (and a line on stderr) on failure.
    bool Save(const std::string& file) const;

private:
    int width_, height_;
    std::vector<Vec4> pixels_;
};

}  // namespace raster
