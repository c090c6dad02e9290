#pragma once
// A burst of confetti drawn by the interface, over the screens: paper pieces in the palette's colours shoot
// up from the element's centre, tumble, fall and fade, on game time. The shop plays it after a draw.
//
//   confetti->Play();   // a new burst (one already flying is replaced)
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

class Confetti : public engine::ui::Graphic {
public:
    int count = 90;                     ///< pieces of one burst
    float seconds = 2.4f;               ///< how long the longest-lived piece flies
    engine::Vec2 speed{900.f, 1700.f};  ///< launch speed range, canvas pixels per second
    float gravity = 2100.f;             ///< canvas pixels per second squared
    std::vector<engine::Vec4> colors;   ///< the pieces' colours (the palette's when empty)

    Confetti() { raycastTarget = false; }
    void Play();
    bool isPlaying() const { return !pieces_.empty(); }
    int pieceCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;
    void Draw(const engine::ui::DrawContext& ctx) override;

private:
    struct Piece {
        engine::Vec2 position{0.f}, velocity{0.f}, size{0.f};
        float angle = 0.f, spin = 0.f, age = 0.f, life = 1.f;
        engine::Vec4 color{1.f};
    };
    std::vector<Piece> pieces_;
};
