/*
 * Checks measuring, drawing and wrapping of text with the real font files, one Latin face and one
 * Chinese. The tests rely on Measure and Render agreeing: image sizes are compared with measured
 * sizes, and wrapped lines are measured again one by one. A last test builds renderers with one or
 * both faces missing to see how they fall back.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    // Counts pixels more than about half opaque. The walk starts at 3 and goes by 4 because alpha
    // is the fourth byte of each pixel.
    static int Covered(const TextImage& img) {
        int n = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
        return n;
    }
    TextRenderer text;
};

TEST_F(TextRendererTest, FindsTheGamesFontsInTheBuildTree) {
    EXPECT_TRUE(text.ok());
    EXPECT_TRUE(std::filesystem::exists(TextRenderer::DefaultFontsDir() / "Comfortaa-Bold.ttf"));
    EXPECT_TRUE(std::filesystem::exists(TextRenderer::DefaultFontsDir() / "wqy-microhei.ttc"));
}

TEST_F(TextRendererTest, ChineseCharactersComeFromTheChineseFaceAtFullWidth) {
    const Vec2 hanzi = text.Measure("盾", 40.f);
    EXPECT_NEAR(hanzi.x, 40.f, 4.f) << "a full-width glyph, not the Latin face's missing-glyph box";
    const Vec2 mixed = text.Measure("Bulwark 盾牌", 40.f);
    // A change of face in the middle of a string must add no gap, so the whole is as wide as its
    // two parts, give or take a pixel.
    EXPECT_NEAR(mixed.x, text.Measure("Bulwark ", 40.f).x + text.Measure("盾牌", 40.f).x, 1.f);
    EXPECT_EQ(mixed.y, hanzi.y) << "one line height whatever the script";
    TextStyle style;
    const TextImage a = text.Render("盾", style), b = text.Render("牌", style);
    // Equal widths come first: buffers of different sizes would differ whatever glyphs they held,
    // and the next check would prove nothing.
    ASSERT_EQ(a.width, b.width);
    EXPECT_NE(a.rgba, b.rgba) << "two different glyphs, not two missing-glyph boxes";
    EXPECT_GT(Covered(a), 100);
}

TEST_F(TextRendererTest, RendersTightRgbaWithTheOutlineAsAMargin) {
    TextStyle plain;
    plain.color = {1.f, 0.f, 0.f, 1.f};
    const TextImage img = text.Render("Coins", plain);
    const Vec2 size = text.Measure("Coins", plain.size);
    // Without an outline the image is the measured size cut to whole pixels, with four bytes a
    // pixel and no padding between rows.
    EXPECT_EQ(img.width, static_cast<int>(size.x));
    EXPECT_EQ(img.height, static_cast<int>(size.y));
    ASSERT_EQ(img.rgba.size(), size_t(img.width) * img.height * 4);
    int redCovered = 0;
    // Only fully opaque pixels count, which leaves out the soft edges of the glyphs.
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        redCovered += img.rgba[i + 3] == 255 && img.rgba[i] == 255 && img.rgba[i + 1] == 0;
    EXPECT_GT(redCovered, 50) << "solid glyph pixels carry the colour";

    TextStyle ringed = plain;
    ringed.outline = true;
    const TextImage outlined = text.Render("Coins", ringed);
    // The outline's margin is added on both sides of each axis, hence twice m.
    const int m = TextRenderer::OutlinePixels(ringed.size);
    EXPECT_EQ(outlined.width, img.width + 2 * m);
    EXPECT_EQ(outlined.height, img.height + 2 * m);
    EXPECT_GT(Covered(outlined), Covered(img)) << "the ring adds coverage around the glyphs";

    EXPECT_EQ(text.Render("", plain).width, 0);
}

TEST_F(TextRendererTest, WrappedTextStaysInsideItsWidth) {
    TextStyle style;
    style.size = 30.f;
    style.wrapWidth = 200.f;
    const std::string caption = "Unlock a new shield every few levels 每隔几关解锁一面新盾牌";
    const TextImage img = text.Render(caption, style);
    EXPECT_GT(img.lines, 2);
    EXPECT_LE(img.width, 200);
    // The height of "A" can stand for lines in either script, because line height does not depend
    // on the characters.
    EXPECT_EQ(img.height, img.lines * static_cast<int>(text.Measure("A", 30.f).y));
    for (auto line : text.Lines(caption, style)) EXPECT_LE(text.Measure(line, 30.f).x, 200.f) << line;
}

TEST(TextRendererMissingFontTest, AMissingFaceIsLoggedAndTheOtherUsed) {
    Log::SetEcho(false);
    Log::Clear();
    // One usable face is enough for ok(), and the Chinese face then measures Latin text too. With
    // neither, Render gives an image of width 0 instead of failing.
    TextRenderer onlyChinese("/nonexistent/font.ttf", TextRenderer::DefaultFontsDir() / "wqy-microhei.ttc");
    EXPECT_GE(Log::count(), 1);
    EXPECT_TRUE(onlyChinese.ok());
    EXPECT_GT(onlyChinese.Measure("Level", 40.f).x, 0.f);
    TextRenderer none("/nonexistent/a.ttf", "/nonexistent/b.ttf");
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.Render("Level", TextStyle{}).width, 0);
}

}  // namespace
