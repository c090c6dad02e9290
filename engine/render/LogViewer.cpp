/*
 * Draws the newest log lines as a panel across the top of the canvas, coloured by severity. Draw
 * walks the recent lines from the newest back, has Wrap break each into rows until the panel is
 * full, then paints the collected rows in reverse so that the oldest is at the top. Wrap measures
 * with the same painter that draws, so its breaks suit the text shown.
 */
#include "engine/render/LogViewer.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Where the UTF-8 character starting at `at` ends.
size_t NextCharacter(std::string_view text, size_t at) {
    // Always moves at least one byte, even on malformed text, so loops built on it end. `at` must
    // lie inside the text.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    return at;
}

Vec4 ColourOf(LogSeverity severity) {
    switch (severity) {
        case LogSeverity::Warning:
            return {1.f, 0.82f, 0.35f, 1.f};
        case LogSeverity::Error:
            return {1.f, 0.45f, 0.42f, 1.f};
        case LogSeverity::Info:
            break;
    }
    return {0.92f, 0.94f, 0.97f, 1.f};
}

struct Row {
    std::string text;
    LogSeverity severity;
    bool continued;  // the rest of the line above
};

}  // namespace

// Each pass cuts one row off the front of `text`. With room for 11 equally wide characters, "hello
// big world" fits up to "hello big w", goes back to the space at 9, and gives "hello big" and
// "world".
std::vector<std::string> LogViewer::Wrap(std::string_view text, float firstWidth, float otherWidth, float fontSize,
                                         UiPainter& painter) {
    std::vector<std::string> rows;
    while (!text.empty()) {
        const float width = rows.empty() ? firstWidth : otherWidth;
        // The longest head that fits (at least one character), its width summed a character at a time: the
        // panel is redrawn each frame, and a line's characters are measured once.
        size_t fits = NextCharacter(text, 0), lastSpace = 0;
        float used = painter.MeasureText(text.substr(0, fits), fontSize).x;
        while (fits < text.size()) {
            const size_t next = NextCharacter(text, fits);
            used += painter.MeasureText(text.substr(fits, next - fits), fontSize).x;
            if (used > width) break;
            if (text[fits] == ' ') lastSpace = fits;
            fits = next;
        }
        size_t cut = fits;
        // If the next character is a space, the head already ends on a whole word. With no space
        // to go back to, a long word is cut where the width ends.
        if (fits < text.size() && text[fits] != ' ' && lastSpace > 0) cut = lastSpace;  // do not split a word
        rows.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    // An empty log line still takes up one row.
    if (rows.empty()) rows.emplace_back();
    return rows;
}

void LogViewer::Draw(UiPainter& painter, Vec2 canvas) const {
    if (!visible_) return;
    // A canvas 960 high gives size 15, rows of 19.5, a margin of 9 and a panel 408 high.
    const float size = std::max(12.f, canvas.y / 64.f);
    const float lineHeight = size * 1.3f;
    const float margin = size * 0.6f;
    const float indent = size * 1.5f;
    const float height = lineHeight * kLines + 2.f * margin;

    // The newest lines' rows, from the bottom up, until the panel is full.
    const std::vector<LogLine> all = Log::Recent();
    std::vector<Row> rows;
    for (auto line = all.rbegin(); line != all.rend() && rows.size() < static_cast<size_t>(kLines); ++line) {
        const float width = canvas.x - 2.f * margin;
        std::vector<std::string> wrapped = Wrap(line->text, width, width - indent, size, painter);
        // Takes a line's last row first, so when the panel fills up midway it is the line's
        // beginning that is dropped. The test comes before the decrement because `i` is unsigned.
        for (size_t i = wrapped.size(); i-- > 0 && rows.size() < static_cast<size_t>(kLines);)
            rows.push_back(Row{std::move(wrapped[i]), line->severity, i > 0});
    }

    UiImageDraw panel;
    panel.min = {0.f, canvas.y - height};
    panel.max = canvas;
    panel.color = {0.05f, 0.07f, 0.11f, 0.82f};
    painter.DrawImage(panel);

    painter.PushClip(panel.min, panel.max);
    // Rows hang from the top edge, so a short log leaves the lower part of the panel empty.
    float top = canvas.y - margin;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        UiTextDraw t;
        t.utf8 = row->text;
        const float left = margin + (row->continued ? indent : 0.f);
        t.min = {left, top - lineHeight};
        t.max = {canvas.x - margin, top};
        t.fontSize = size;
        t.align = TextAlign::Left;
        t.valign = TextVAlign::Middle;
        t.color = ColourOf(row->severity);
        painter.DrawText(t);
        top -= lineHeight;
    }
    painter.PopClip();
}

}  // namespace engine
