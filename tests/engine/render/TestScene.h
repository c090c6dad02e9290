#pragma once
// A small scene that shows every kind of drawing at once, for the screenshot
// test and the frame-time benchmark: a floating island with a figure and its
// blob shadow, a lit box, an opaque box behind a transparent ball, a marker on
// the +x side, particles, and an interface overlay (a rounded panel, a radial
// fill and a line of Latin and Chinese text).
#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {
class World;
class Camera;
class Node;
}  // namespace engine

namespace testscene {

inline constexpr const char* kCaption = "Bulwark 盾牌";
inline const engine::Vec3 kLitBox{-1.7f, 0.6f, 1.2f};  // turned 25 degrees: its front is sunlit, its +x side shaded
inline const engine::Vec3 kLitBoxSize{1.2f, 1.2f, 1.2f};
inline constexpr float kLitBoxTurn = 25.f;
inline const engine::Vec3 kOpaqueBox{0.9f, 1.1f, 3.6f};  // gold, behind the glass ball
inline const engine::Vec3 kGlassBall{0.9f, 1.1f, 2.2f};
inline const engine::Vec3 kRightMarker{1.35f, 0.4f, 0.3f};  // red, on the +x side
inline const engine::Vec3 kParticle{-1.2f, 3.3f, 3.f};      // a large red particle in the sky

struct Scene {
    engine::Camera* camera = nullptr;
    engine::Node* figure = nullptr;
};

/// Builds the scene into `world` (camera tagged "MainCamera").
Scene Build(engine::World& world);

/// Where the overlay puts things, in canvas pixels for a canvas of `canvas` size.
struct OverlayLayout {
    engine::Vec2 panelMin, panelMax;  // rounded white panel
    float panelRadius;
    engine::Vec2 dialMin, dialMax;  // radial fill, 70 % clockwise from the top
    engine::Vec2 textMin, textMax;  // the caption's box
    float fontSize;
};
OverlayLayout Layout(engine::Vec2 canvas);
/// Draws the overlay.
void DrawOverlay(engine::UiPainter& painter, engine::Vec2 canvas);

}  // namespace testscene
