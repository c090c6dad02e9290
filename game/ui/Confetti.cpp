/*
 * Simulates a burst of paper pieces and draws them as coloured, rotated rectangles. Play fills
 * pieces_ with randomised pieces, Update moves and ages them and drops the expired ones, and Draw
 * reads what is left without changing it. An empty pieces_ is the idle state, so no separate flag
 * is kept.
 */
#include "game/ui/Confetti.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiStyle.h"

namespace {

const engine::Vec4 kPalette[] = {engine::ui::Rgb(0x4CD964), engine::ui::Rgb(0x3FA9F5), engine::ui::Rgb(0xFFC83D),
                                 engine::ui::Rgb(0xD64545), engine::ui::Rgb(0xFFFFFF), engine::ui::Rgb(0x9B6BDF)};
constexpr float kSpread = 38.f;  // degrees either side of straight up
constexpr float kDrag = 1.1f;    // per second: the paper slows in the air
constexpr float kFade = 0.45f;   // seconds of fading at the end of a piece's life

}  // namespace

void Confetti::Play() {
    engine::Random& rng = world().random();
    // A negative count becomes zero before the cast, which would otherwise turn it into a huge
    // size.
    pieces_.assign(static_cast<size_t>(std::max(0, count)), Piece{});
    for (Piece& p : pieces_) {
        const float turn = glm::radians(rng.Range(-kSpread, kSpread));
        const float v = rng.Range(speed.x, speed.y);
        // Sine goes to x and cosine to y because the angle is measured from straight up: a turn of
        // 0 gives (0, v).
        p.velocity = engine::Vec2(std::sin(turn), std::cos(turn)) * v;
        p.position = engine::Vec2(rng.Range(-40.f, 40.f), rng.Range(-20.f, 20.f));
        p.size = engine::Vec2(rng.Range(14.f, 24.f), rng.Range(22.f, 36.f));
        p.angle = rng.Range(0.f, 360.f);
        p.spin = rng.Range(-540.f, 540.f);
        p.life = rng.Range(0.6f * seconds, seconds);
        p.color = colors.empty() ? kPalette[rng.Range(0, int(std::size(kPalette)))]
                                 : colors[static_cast<size_t>(rng.Range(0, int(colors.size())))];
    }
}

void Confetti::Update() {
    if (pieces_.empty()) return;
    const float dt = time().deltaTime();
    // Exponential decay keeps the drag independent of the frame rate: two steps of dt / 2 multiply
    // to the same factor as one of dt.
    const float keep = std::exp(-kDrag * dt);
    for (Piece& p : pieces_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    pieces_.erase(std::remove_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.age >= p.life; }),
                  pieces_.end());
}

void Confetti::Draw(const engine::ui::DrawContext& ctx) {
    for (const Piece& p : pieces_) {
        const engine::ui::PlacedRect at =
            engine::ui::Place(ctx, {p.position - 0.5f * p.size, p.position + 0.5f * p.size});
        engine::UiImageDraw d;
        d.min = at.min;
        d.max = at.max;
        d.pivot = 0.5f * (at.min + at.max);
        d.rotationDegrees = at.rotation + p.angle;
        d.color = p.color * tint;
        // With 0.225 s left the factor is 0.225 / 0.45 = 0.5; while more than kFade remains, the
        // clamp holds it at 1.
        d.color.w *= ctx.alpha * std::clamp((p.life - p.age) / kFade, 0.f, 1.f);
        d.cornerRadius = 3.f * std::min(at.scale.x, at.scale.y);
        ctx.painter.DrawImage(d);
    }
}
