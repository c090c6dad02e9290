/*
 * Hands the text to the painter as one draw, placed and scaled with the node, or skips it when
 * empty or fully transparent.
 */
#include "engine/ui/Label.h"

namespace engine::ui {

void Label::Draw(const DrawContext& ctx) {
    if (text.empty() || FinalColor(ctx).w <= 0.f) return;
    const PlacedRect p = Place(ctx, ctx.rect);
    UiTextDraw d;
    d.utf8 = text;
    d.min = p.min;
    d.max = p.max;
    d.fontSize = fontSize * p.scale.y;
    d.color = FinalColor(ctx);
    d.align = align;
    d.valign = valign;
    d.wrap = wrap;
    d.outline = outline;
    d.outlineColor = outlineColor;
    // The outline has its own colour, so it must be faded separately to vanish with the text.
    d.outlineColor.w *= ctx.alpha * tint.w;
    d.rotationDegrees = p.rotation;
    d.pivot = p.pivot;
    ctx.painter.DrawText(d);
}

}  // namespace engine::ui
