#pragma once
// Builds the in-game HUD under the canvas: the level caption, the coin counter, the drag hint and its
// picture, the start picture, the shop and next buttons, the wave bar and the throw guide.
namespace engine {
class Node;
}
class PlayUI;

class HudBuilder {
public:
    HudBuilder() = delete;
    /// The "PlayUI" element under `canvas`, every field wired; the hint, next button, bar and guide hidden.
    static PlayUI* Build(engine::Node* canvas);
};
