/*
 * Checks that text is split into lines by width, using a simple made-up measure instead of a real
 * font. Break passes that measure to BreakLines and gathers the lines it returns. One test
 * compares a table of texts with exact results, and the other checks rules on mixed Chinese and
 * Latin text at four widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// One unit per Latin character, two per Chinese one.
float Units(std::string_view s) {
    float w = 0.f;
    // DecodeUtf8 moves i past the character it reads, so the loop has no step of its own. "LEVEL
    // 12关卡" measures 8 + 4 = 12.
    for (size_t i = 0; i < s.size();) w += IsCjk(DecodeUtf8(s, i)) ? 2.f : 1.f;
    return w;
}

std::vector<std::string> Break(std::string_view text, float width) {
    std::vector<std::string> out;
    for (auto line : BreakLines(text, width, Units)) out.emplace_back(line);
    return out;
}

TEST(LineBreakerTest, BreaksLatinAtSpacesAndChineseBetweenCharacters) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // A width of 0 means no wrapping. In the comma case four characters would fill the 8 units,
    // but the comma would then start line two, so 币 moves down with it: 6 units, then 8.
    const Case cases[] = {
        {"No,Thanks", 0.f, {"No,Thanks"}},
        {"tap to start", 100.f, {"tap to start"}},
        {"tap to start", 6.f, {"tap to", "start"}},
        {"tap   to", 4.f, {"tap", "to"}},               // runs of spaces vanish at the break
        {"unbreakable", 4.f, {"unbr", "eaka", "ble"}},  // too long: cut between characters
        {"盾牌盾牌盾", 4.f, {"盾牌", "盾牌", "盾"}},
        {"获得金币，继续", 8.f, {"获得金", "币，继续"}},  // the comma never starts a line
        {"LEVEL 12关卡", 9.f, {"LEVEL 12", "关卡"}},
        {"a\nb c", 100.f, {"a", "b c"}},
        {"a\n\nb", 100.f, {"a", "", "b"}},
        {"", 5.f, {""}},
        {"   ", 5.f, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Break(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(LineBreakerTest, EveryLineFitsUnlessItIsOneCharacter) {
    const std::string text = "Shields and outfits 盾牌和服装，每隔几关开启一次幸运转盘 unlock progress";
    for (float width : {3.f, 7.f, 12.f, 25.f}) {
        std::string joined;
        for (const std::string& line : Break(text, width)) {
            size_t i = 0;
            DecodeUtf8(line, i);
            // Bytes left after one decoded character mean the line holds at least two. A line of
            // one character is exempt because it cannot be cut further.
            if (i < line.size()) {
                EXPECT_LE(Units(line), width) << line;
            }
            joined += line;
        }
        // Spaces are taken out of both sides because a break swallows them, so only the other
        // characters can be compared.
        std::string noSpaces;
        for (char c : text)
            if (c != ' ') noSpaces += c;
        std::string joinedNoSpaces;
        for (char c : joined)
            if (c != ' ') joinedNoSpaces += c;
        EXPECT_EQ(joinedNoSpaces, noSpaces) << "nothing lost or doubled at width " << width;
    }
}

}  // namespace
