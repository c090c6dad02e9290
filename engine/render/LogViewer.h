#pragma once
// The on-screen log viewer: the last lines of engine::Log over the top of the
// screen, drawn with any UiPainter. The app loop owns it, so it survives scene
// loads; a key (Backquote or F1) toggles it. A line too long for the screen's
// width goes on in the rows below it, indented.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class LogViewer {
public:
    /// Rows of text the panel holds.
    static constexpr int kLines = 20;

    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    void Toggle() { visible_ = !visible_; }
    /// Draws the panel and the most recent rows (oldest at the top) into a canvas of `canvasSize`; nothing when
    /// hidden.
    void Draw(UiPainter& painter, Vec2 canvasSize) const;

    /// `text` broken into rows at `fontSize`, the first no wider than `firstWidth` and the others than
    /// `otherWidth`: after the last space that fits, else between two characters. Every row holds at least
    /// one character.
    static std::vector<std::string> Wrap(std::string_view text, float firstWidth, float otherWidth, float fontSize,
                                         UiPainter& painter);

private:
    bool visible_ = false;
};

}  // namespace engine
