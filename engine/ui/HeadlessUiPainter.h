#pragma once
// A painter for runs without a window: measures text approximately (a Latin
// character is 0.55 x the font size wide, a Chinese one 1.0 x, a line 1.2 x
// the size high) and records every call, so tests can read what was drawn.
#include <string>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace engine {

class HeadlessUiPainter : public UiPainter {
public:
    /// A recorded text draw (the text is copied; UiTextDraw only views it).
    struct TextRecord {
        std::string text;
        UiTextDraw draw;
        std::vector<Vec2> clip;  ///< empty: unclipped; else {min, max} in force when drawn
    };
    struct ImageRecord {
        UiImageDraw draw;
        std::vector<Vec2> clip;
    };

    void DrawImage(const UiImageDraw& d) override;
    void DrawText(const UiTextDraw& d) override;
    Vec2 MeasureText(std::string_view utf8, float fontSize) override;
    void PushClip(Vec2 min, Vec2 max) override;
    void PopClip() override;

    /// The width of one line the way MeasureText counts it.
    static float ApproximateWidth(std::string_view utf8, float fontSize);

    /// Forgets the recorded draws (call once per frame); an unbalanced clip stack is reset too.
    void Clear();
    const std::vector<ImageRecord>& images() const { return images_; }
    const std::vector<TextRecord>& texts() const { return texts_; }
    /// Draw order across images and texts: 'i' or 't' per call.
    const std::string& order() const { return order_; }
    /// The first recorded text draw equal to `text`, or null.
    const TextRecord* FindText(std::string_view text) const;
    int clipDepth() const { return static_cast<int>(clips_.size()); }

private:
    std::vector<Vec2> CurrentClip() const;

    std::vector<ImageRecord> images_;
    std::vector<TextRecord> texts_;
    std::string order_;
    std::vector<std::pair<Vec2, Vec2>> clips_;
};

}  // namespace engine
