#pragma once
// Builds the play scene's scenery: the main camera with its sky, the sun, the floating islands, the haze
// ground far below and the drifting clouds.
namespace engine {
class Node;
class World;
}  // namespace engine

class SceneryBuilder {
public:
    SceneryBuilder() = delete;
    /// The "Main Camera" (tagged "MainCamera"), at the stage's camera position.
    static engine::Node* BuildCamera(engine::World& world);
    /// The sun, the islands, the ground tagged "Ground" and the clouds.
    static void Build(engine::World& world);
};
