#pragma once
// The on-screen log viewer: the last lines of engine::Log over the top of the
// screen, drawn with any UiPainter. The app loop owns it, so it survives scene
// loads; a key (Backquote or F1) toggles it.
#include "engine/math/Math.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class LogViewer {
public:
    static constexpr int kLines = 20;

    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    void Toggle() { visible_ = !visible_; }
    /// Draws the panel and the most recent lines (oldest at the top) into a canvas of `canvasSize`; nothing when
    /// hidden.
    void Draw(UiPainter& painter, Vec2 canvasSize) const;

private:
    bool visible_ = false;
};

}  // namespace engine
