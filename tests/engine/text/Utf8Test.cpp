/*
 * Checks decoding of UTF-8 into code points and the character classes that line breaking needs.
 * Decode walks a string with DecodeUtf8 until the bytes run out, so malformed input must still
 * move the index on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

using namespace engine;

namespace {

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(DecodeUtf8(s, i));
    return out;
}

TEST(Utf8Test, DecodesWellFormedTextAndReplacesMalformedBytesOneByOne) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> cps;
    };
    // Two bytes C3 A9 give 3 * 64 + 0x29 = 0xE9. A bad sequence yields one U+FFFD per byte, so the
    // three bytes of a surrogate give three.
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"盾牌", {U'盾', U'牌'}},
        {"\xC3\xA9", {0xE9}},
        {"\xF0\x9F\x9B\xA1", {0x1F6E1}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong "/"
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xE7\x9B", {0xFFFD, 0xFFFD}},              // cut short
        {"\xFFx", {0xFFFD, U'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.cps) << c.bytes;
}

TEST(Utf8Test, TellsChineseAndClosingPunctuation) {
    EXPECT_TRUE(IsCjk(U'盾'));
    EXPECT_TRUE(IsCjk(U'，'));
    EXPECT_FALSE(IsCjk(U'A'));
    EXPECT_FALSE(IsCjk(U' '));
    EXPECT_TRUE(IsNoLineStart(U'。'));
    EXPECT_TRUE(IsNoLineStart(U'!'));
    EXPECT_FALSE(IsNoLineStart(U'盾'));
}

}  // namespace
