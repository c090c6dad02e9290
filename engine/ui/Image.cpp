/*
 * Turns a picture, colour and fill settings into one painter call. A resource path may be set
 * before a loader exists: it is then kept as pending, and the first later picture() or Draw call
 * that finds a loader swaps it for the loaded picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.f : Clamp01(amount); }

void Image::SetPicture(UiPicture picture) {
    picture_ = picture;
    path_.clear();
    // Keeps a path set earlier from being loaded later over this picture.
    pending_ = false;
}

void Image::SetPicture(UiPicture picture, std::string_view path) {
    picture_ = picture;
    path_ = std::string(path);
    pending_ = false;
}

void Image::SetPicture(std::string_view path) {
    picture_ = UiPicture{};
    path_ = std::string(path);
    pending_ = !path_.empty();
    if (pending_) Resolve(world().GetService<UiSystem>());
}

void Image::Resolve(UiSystem* system) const {
    // Without a loader yet (scenes are often built before the renderer installs it) the
    // path stays pending and is loaded at the first draw that has one.
    if (!pending_ || !system || !system->loadPicture) return;
    picture_ = system->LoadPicture(path_);
    // Cleared whatever the loader returned, so a path is tried once and not again at each draw.
    pending_ = false;
}

const UiPicture& Image::picture() const {
    Resolve(world().GetService<UiSystem>());
    return picture_;
}

void Image::SetNativeSize() {
    const UiPicture& p = picture();
    if (p.width > 0 && p.height > 0) rectTransform().SetSize(Vec2(float(p.width), float(p.height)));
}

void Image::Draw(const DrawContext& ctx) {
    Resolve(ctx.system);
    const Vec4 color = FinalColor(ctx);
    if (color.w <= 0.f) return;  // an invisible hit area: nothing to paint
    UiRect r = ctx.rect;
    if (preserveAspect && picture_.width > 0 && picture_.height > 0) {
        const Vec2 s = r.size();
        const float aspect = float(picture_.width) / float(picture_.height);
        // A square picture in a 200 x 100 rectangle has 2 > 1, so the height limits it and it
        // becomes 100 x 100.
        Vec2 fitted = s.x / s.y > aspect ? Vec2(s.y * aspect, s.y) : Vec2(s.x, s.x / aspect);
        const Vec2 c = r.center();
        r = UiRect{c - fitted * 0.5f, c + fitted * 0.5f};
    }
    const PlacedRect p = Place(ctx, r);
    UiImageDraw d;
    d.min = p.min;
    d.max = p.max;
    d.rotationDegrees = p.rotation;
    d.pivot = p.pivot;
    d.color = color;
    d.picture = picture_;
    // One radius serves both axes, so under uneven scale the smaller one counts.
    d.cornerRadius = cornerRadius * std::min(p.scale.x, p.scale.y);
    d.fill = fillMethod;
    d.fillAmount = fillAmount_;
    d.fillOrigin = fillOrigin;
    d.fillClockwise = fillClockwise;
    ctx.painter.DrawImage(d);
}

}  // namespace engine::ui
