// The headless painter (approximate measures, recorded draws) and the log viewer drawn with it.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/LogViewer.h"
#include "engine/ui/HeadlessUiPainter.h"

using namespace engine;

namespace {

// Exercises the painter that records draws instead of making pixels, then uses it to inspect the
// log viewer. Measured text depends on size and character class alone, and recorded draws keep
// their order, text and clip, so layout can be checked without fonts or a GL context.
TEST(HeadlessUiPainterTest, MeasuresLatinNarrowAndChineseFullWidth) {
    HeadlessUiPainter p;
    struct Case {
        const char* text;
        float width;  // at size 40
    };
    // At size 40 a narrow character, space included, is 22 wide and a Chinese one the full 40, so
    // the mixed case is 132 + 40 = 172. A byte that is not valid UTF-8 counts as one narrow
    // character, and empty text still has a line height of 48.
    for (Case c : {Case{"", 0.f}, Case{"Level", 5 * 22.f}, Case{"盾牌", 80.f}, Case{"LEVEL 盾", 6 * 22.f + 40.f},
                   Case{"\xff", 22.f}}) {
        EXPECT_FLOAT_EQ(p.MeasureText(c.text, 40.f).x, c.width) << c.text;
        EXPECT_FLOAT_EQ(p.MeasureText(c.text, 40.f).y, 48.f) << c.text;
    }
}

TEST(HeadlessUiPainterTest, RecordsDrawsInOrderWithTheClipInForce) {
    HeadlessUiPainter p;
    UiImageDraw img;
    img.fillAmount = 0.3f;
    p.DrawImage(img);
    p.PushClip({0, 0}, {100, 100});
    p.PushClip({50, 50}, {200, 200});
    std::string text = "Coins 200";
    UiTextDraw t;
    t.utf8 = text;
    p.DrawText(t);
    // The painter must have copied the text when drawing, or the search below would not find it.
    text = "changed after the draw";
    p.PopClip();
    p.PopClip();
    p.PopClip();  // one too many: harmless
    EXPECT_EQ(p.order(), "it");
    ASSERT_NE(p.FindText("Coins 200"), nullptr);
    // Nested clips are stored as their intersection: (50, 50) to (100, 100).
    EXPECT_EQ(p.FindText("Coins 200")->clip, (std::vector<Vec2>{{50, 50}, {100, 100}}));
    EXPECT_TRUE(p.images()[0].clip.empty());
    EXPECT_FLOAT_EQ(p.images()[0].draw.fillAmount, 0.3f);
    EXPECT_EQ(p.clipDepth(), 0);
    p.Clear();
    EXPECT_TRUE(p.texts().empty());
    EXPECT_EQ(p.order(), "");
}

TEST(LogViewerTest, ShowsTheLastLinesOldestFirstOnlyWhenVisible) {
    Log::SetEcho(false);
    Log::Clear();
    for (int i = 0; i < LogViewer::kLines + 5; ++i) LogInfo("line ", i);
    LogError("the last one");
    LogViewer viewer;
    HeadlessUiPainter p;
    viewer.Draw(p, {540.f, 960.f});
    EXPECT_TRUE(p.order().empty()) << "hidden by default";
    viewer.Toggle();
    viewer.Draw(p, {540.f, 960.f});
    ASSERT_EQ(p.texts().size(), size_t(LogViewer::kLines));
    EXPECT_EQ(p.texts().front().text, "line 6");
    EXPECT_EQ(p.texts().back().text, "the last one");
    EXPECT_GT(p.texts().front().draw.min.y, p.texts().back().draw.min.y) << "older lines above newer ones";
    EXPECT_GT(p.texts().back().draw.color.x, p.texts().back().draw.color.y) << "errors stand out in red";
    EXPECT_EQ(p.order().front(), 'i') << "the panel goes behind the lines";
    EXPECT_EQ(p.clipDepth(), 0);
    // The panel's lower edge must reach below the lowest line.
    for (auto& t : p.texts()) EXPECT_GE(t.draw.min.y, p.images()[0].draw.min.y);
}

// A line too long for the screen goes on in the rows below, indented, broken between words (between
// characters where a word or a Chinese text has no room), and nothing is cut off at the right edge.
TEST(LogViewerTest, WrapsLongLinesIntoTheRowsBelow) {
    Log::SetEcho(false);
    Log::Clear();
    const std::string words =
        "store: cannot write \"coins\" to /home/player/.local/share/bulwark/store.db: disk I/O error (kept for "
        "this session and written again later)";
    const std::string path = "resource not found: " + std::string(120, 'x');
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += "当前类型";
    LogInfo("short");
    LogWarning(words);
    LogError(path);
    LogInfo(chinese);
    LogViewer viewer;
    viewer.SetVisible(true);
    HeadlessUiPainter p;
    const Vec2 canvas{540.f, 960.f};
    viewer.Draw(p, canvas);
    ASSERT_LE(p.texts().size(), size_t(LogViewer::kLines));
    std::string joined;
    float firstLeft = 0.f;
    for (const auto& t : p.texts()) {
        EXPECT_LE(t.draw.min.x + p.MeasureText(t.text, t.draw.fontSize).x, canvas.x) << "cut off: " << t.text;
        EXPECT_LE(t.draw.max.x, canvas.x);
        if (firstLeft == 0.f) firstLeft = t.draw.min.x;
        // A row that goes on the line above is indented; a break between words took a space out.
        const bool betweenCharacters = joined.back() == 'x' || static_cast<unsigned char>(t.text[0]) >= 0x80;
        joined += (t.draw.min.x > firstLeft ? (betweenCharacters ? "" : " ") : "\n") + t.text;
    }
    EXPECT_EQ(joined, "\nshort\n" + words + "\n" + path + "\n" + chinese) << "every character, in order";
    EXPECT_GT(p.texts().size(), 10u) << "the long lines take several rows";

    // A line longer than the whole panel shows its end, the rows of the lines before it gone.
    LogInfo(std::string(LogViewer::kLines * 60, 'y'));
    p.Clear();
    viewer.Draw(p, canvas);
    EXPECT_EQ(p.texts().size(), size_t(LogViewer::kLines));
    for (const auto& t : p.texts()) EXPECT_EQ(t.text.find_first_not_of('y'), std::string::npos) << t.text;
}

}  // namespace
