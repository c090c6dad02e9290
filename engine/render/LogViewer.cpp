/*
 * Draws a panel across the top of the canvas and writes the latest log lines on it, coloured by
 * severity. Sizes all derive from the canvas height, and nothing is kept between calls.
 */
#include "engine/render/LogViewer.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

void LogViewer::Draw(UiPainter& painter, Vec2 canvas) const {
    if (!visible_) return;
    const std::vector<LogLine> all = Log::Recent();
    // Compares before subtracting, as the sizes are unsigned: 50 lines start at 30, while 5 - 20
    // would wrap round to a huge index.
    const size_t first = all.size() > static_cast<size_t>(kLines) ? all.size() - kLines : 0;
    // A canvas 1080 high gives 16.875, and a panel of 27.2 times that, 459. Below a height of 768
    // the minimum of 12 takes over.
    const float size = std::max(12.f, canvas.y / 64.f);
    const float lineHeight = size * 1.3f;
    const float margin = size * 0.6f;
    const float height = lineHeight * kLines + 2.f * margin;

    UiImageDraw panel;
    panel.min = {0.f, canvas.y - height};
    panel.max = canvas;
    panel.color = {0.05f, 0.07f, 0.11f, 0.82f};
    painter.DrawImage(panel);

    painter.PushClip(panel.min, panel.max);  // long lines are cut at the edge, not wrapped
    float top = canvas.y - margin;
    for (size_t i = first; i < all.size(); ++i) {
        UiTextDraw t;
        t.utf8 = all[i].text;
        t.min = {margin, top - lineHeight};
        t.max = {canvas.x * 4.f, top};
        t.fontSize = size;
        t.align = TextAlign::Left;
        t.valign = TextVAlign::Middle;
        switch (all[i].severity) {
            case LogSeverity::Info:
                t.color = {0.92f, 0.94f, 0.97f, 1.f};
                break;
            case LogSeverity::Warning:
                t.color = {1.f, 0.82f, 0.35f, 1.f};
                break;
            case LogSeverity::Error:
                t.color = {1.f, 0.45f, 0.42f, 1.f};
                break;
        }
        painter.DrawText(t);
        top -= lineHeight;
    }
    painter.PopClip();
}

}  // namespace engine
