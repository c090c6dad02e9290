#pragma once
// The pictures of the result, unlock, revive and rating screens, drawn with the interface's own rounded
// rectangles: the warrior's shield as a badge (bright with a burst of rays for a victory, grey and cracked
// for a defeat), an outfit's figure, the unlock frame's two looks, and stars.
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Node;
}

class ScreenPictures {
public:
    ScreenPictures() = delete;

    /// A round shield of diameter `d`: rim, face, a cross and a boss in its centre.
    static engine::Node* ShieldBadge(engine::Node* parent, std::string name, engine::Vec2 at, float d, engine::Vec4 rim,
                                     engine::Vec4 face, engine::Vec4 emblem);
    /// The victory picture, about `d` across: the shield over a burst of gold rays, with sparkles.
    static engine::Node* VictoryArt(engine::Node* parent, std::string name, engine::Vec2 at, float d);
    /// The defeat picture: the shield in greys, tilted and cracked, an arrow stuck in it.
    static engine::Node* DefeatArt(engine::Node* parent, std::string name, engine::Vec2 at, float d);
    /// An outfit as a figure `h` high: helmet, head, tunic with belt and shoulder plates.
    static engine::Node* OutfitFigure(engine::Node* parent, std::string name, engine::Vec2 at, float h);
    /// A star of eight points `size` across (two turned squares).
    static engine::Node* Star(engine::Node* parent, std::string name, engine::Vec2 at, float size, engine::Vec4 color);
    /// The unlock frame while the bar fills: a cool plate `size` across.
    static engine::Node* FrameFilling(engine::Node* parent, std::string name, float size);
    /// The unlock frame once the goods is earned: a gold plate with rays behind it.
    static engine::Node* FrameEarned(engine::Node* parent, std::string name, float size);
};
