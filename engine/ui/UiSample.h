#pragma once
// A sample screen with one of each piece (panel, buttons, switch, bars, radial fill,
// drop-down, Latin and Chinese text), for screenshots and for trying the look.
namespace engine {
class Node;
class World;
}  // namespace engine

namespace engine::ui {

/// Builds the sample screen under a new canvas named "Canvas"; returns the canvas node.
Node* BuildUiSample(World& world);

}  // namespace engine::ui
