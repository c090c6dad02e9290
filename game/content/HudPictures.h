#pragma once
// The HUD's pictures, drawn with the interface's own rounded rectangles: a gloved hand, chevrons, a touch
// halo, and the praise badges (a styled word on a tilted ribbon).
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/UiBuilders.h"

namespace engine {
class Node;
}

class HudPictures {
public:
    HudPictures() = delete;

    /// A white gloved hand pointing up, about 170 x 220; its fingertip is at `at` + (0, 0) (the node's
    /// origin), so placing the node places the touch.
    static engine::Node* Hand(engine::Node* parent, std::string name, engine::Vec2 at);
    /// A chevron pointing along `dir` (+1 right or up, -1 left or down), from two turned bars.
    static void Chevron(engine::Node* parent, const char* name, engine::Vec2 at, float dir, bool vertical);
    /// A soft white ring where a finger touches.
    static engine::Node* Halo(engine::Node* parent, std::string name, engine::Vec2 at, float size);
    /// A praise picture: `word` in large white type on a ribbon of `face` over `edge`, tilted, with sparkles.
    static engine::Node* PraiseBadge(engine::Node* parent, std::string name, std::string_view word, engine::Vec4 face,
                                     engine::Vec4 edge);
};
