#pragma once
// Builds the play scene's overlay: the "Canvas" with the HUD, the coin counter shown outside play, the
// result, revive, shop, lucky-draw, settings and rating screens (hidden until opened), the dimming mask, the
// black mask that fades out on arrival and the toast, all wired into the controller.
class GameManager;
namespace engine {
class Node;
class World;
}  // namespace engine

class ScreensBuilder {
public:
    ScreensBuilder() = delete;
    /// The root "Canvas" with every screen under it.
    static engine::Node* Build(engine::World& world, GameManager* gm);
};
