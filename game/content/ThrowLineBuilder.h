#pragma once
// Builds the throw line's scene objects:
//
//   DrawLine       at the warrior, facing +z, raised so that the line (0.5 above it) crosses the squad at
//                  chest height; DrawLine and the dots' particle effect (world space, emitting nothing by
//                  itself, one still particle per dot)
//   dunPos         the launcher, at the line's origin
//     Carrier      child 0: what flies; the thrown shield is put in it, lying flat so that it spins like a
//                  disc along any path
namespace engine {
class Node;
class ParticleSystem;
class World;
}  // namespace engine
class DrawLine;

class ThrowLineBuilder {
public:
    ThrowLineBuilder() = delete;
    /// The line's node and the launcher with its carrier, for the play scene's stage.
    static DrawLine* Build(engine::World& world);
    /// Sets `effect` up to draw dots: still, lasting, in world space, never emitting on its own.
    static void SetUpDots(engine::ParticleSystem& effect);
};
