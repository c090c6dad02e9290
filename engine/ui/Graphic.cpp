#include "engine/ui/Graphic.h"

#include <cmath>

namespace engine::ui {

PlacedRect Place(const DrawContext& ctx, const UiRect& local) {
    // The painter knows an unturned box turned about a pivot: split the node's matrix
    // into pivot, turn and per-axis scale (exact without shear, as scale then turn gives).
    const Mat4& m = ctx.matrix;
    const Vec2 pivot(m[3].x, m[3].y);
    const Vec2 ax(m[0].x, m[0].y);
    const Vec2 ay(m[1].x, m[1].y);
    PlacedRect out;
    out.scale = Vec2(glm::length(ax), glm::length(ay)) * ctx.screenScale;
    out.rotation = std::atan2(ax.y, ax.x) * kRad2Deg;
    out.pivot = pivot * ctx.screenScale;
    out.min = out.pivot + local.min * out.scale;
    out.max = out.pivot + local.max * out.scale;
    return out;
}

}  // namespace engine::ui
