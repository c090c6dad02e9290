#pragma once
// Reads the interface as it stands and lists what a player would see as broken: a line of text wider than
// its box, text or a control reaching past the screen's edge, and text running into another text or into
// a control it does not belong to. Only what is drawn counts: active nodes, visible text, inside the scroll
// views' windows, in screens (the canvas's direct children) that are not faded out. Screens are compared
// within themselves: a panel that covers the HUD on purpose is no overlap.
//
// A tool of the gallery (`--show`) and of the layout tests; it measures text with the game's own fonts.
#include <string>
#include <vector>

namespace engine {
class TextRenderer;
class World;
}  // namespace engine

class LayoutAudit {
public:
    LayoutAudit() = delete;

    /// One line per problem: the screen, the element's path, its text and what is wrong.
    static std::vector<std::string> Check(engine::World& world, engine::TextRenderer& text);
};
